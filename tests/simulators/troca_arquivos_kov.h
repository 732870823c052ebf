// The command-language printer behind the two exchange files of a shared
// folder. The library removes STATUS.TXT, replaces COMANDO.TXT by one line
// (the packet and CR LF) and waits for STATUS.TXT, whose first line is the
// answer. Each new COMANDO.TXT is answered once: it is taken when it holds a
// complete line, STATUS.TXT is absent, and it is not the file already answered
// (it was seen removed, or it changed, since). COMANDO.TXT is left in place.
//
// The printer's behaviour (a step's own, else ImpressoraKOV's default) shows
// in the file this way:
//   silencio           no STATUS.TXT
//   atrasoMs           STATUS.TXT appears that late
//   tamanhoPedaco > 0  STATUS.TXT first holds the answer up to (not including)
//                      its last "}", with no line end; intervaloPedacosMs later
//                      the whole
//   sobra              bytes after the answer, before the CR LF
//   lixo               these bytes instead of the answer (CR LF still added)
//   desligaApos        STATUS.TXT cut to that many bytes, never completed
// Every write of STATUS.TXT replaces it whole (a rename), so the library never
// sees a file half written other than on purpose. An answer not yet written
// when the next command comes is dropped.
#pragma once

#include <memory>
#include <string>

#include "tests/simulators/impressora_kov.h"

namespace sim {

class TrocaArquivosKOV {
public:
    static constexpr const char* kComando = "COMANDO.TXT";
    static constexpr const char* kStatus = "STATUS.TXT";

    // `pasta` is a POSIX path; it need not exist yet.
    TrocaArquivosKOV(std::shared_ptr<ImpressoraKOV> impressora, std::string pasta);
    ~TrocaArquivosKOV();
    TrocaArquivosKOV(const TrocaArquivosKOV&) = delete;
    TrocaArquivosKOV& operator=(const TrocaArquivosKOV&) = delete;

    const std::string& Pasta() const;
    std::string CaminhoComando() const;
    std::string CaminhoStatus() const;

    // Commands taken from COMANDO.TXT, and STATUS.TXT files completed.
    int Comandos() const;
    int Respostas() const;
    // Real-time waits of the test thread.
    bool AguardaComandos(int n, int timeoutMs = 5000) const;
    bool AguardaRespostas(int n, int timeoutMs = 5000) const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace sim
