// The simulated binary-frame printer: it takes each request frame (ESC,
// command, LEN, data, CRC-16 high byte first), checks its CRC and answers
// with a frame of its own (ESC, the command, LEN, the three-digit status and
// any data, two trailing bytes: by default the CRC high byte first, as some
// printers fill them; others send it low byte first or zeros). A request
// whose CRC fails is answered with status 401, as the printer does; on cue an
// answer comes with a wrong CRC, too short to hold a status, cut before its
// end, after stray bytes, or not at all.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/simulators/protocolo.h"

namespace sim {

struct PedidoBinario {
    char comando = 0;
    std::string dados;
    std::string bruto;  // the whole frame as it arrived
    bool crcCerto = false;
};

struct RespostaBinaria {
    enum class Defeito {
        Nenhum,
        CrcErrado,  // the last CRC byte changed
        Curta,      // one data byte, CRC right: no status in it
        Cortada,    // the frame without its last byte
        Silencio,   // no answer
    };
    std::string dados = "000";  // the status, then any data
    Defeito defeito = Defeito::Nenhum;
    std::string antes;  // bytes sent before the frame
    std::optional<Comportamento> comportamento;

    static RespostaBinaria Status(int status, std::string resto = "");
    static RespostaBinaria Com(Defeito defeito);
};

class ImpressoraBinaria : public Protocolo {
public:
    // How the two trailing bytes of every answer are filled.
    enum class Cauda { CrcAltoPrimeiro, CrcBaixoPrimeiro, Zeros };
    void DefineCauda(Cauda cauda);

    // The next request of this command gets `r`; several calls answer the
    // next requests in order. Other requests get the default answer.
    void Programa(char comando, RespostaBinaria r);
    void DefinePadrao(RespostaBinaria r);

    std::vector<PedidoBinario> Pedidos() const;
    // The frames as they arrived, in order.
    std::vector<std::string> Brutos() const;
    // Requests whose CRC failed and bytes outside any frame.
    std::vector<std::string> Erros() const;
    void Limpa();

    static std::string Quadro(char comando, const std::string& dados);
    static std::uint16_t Crc(const std::string& bytes);

    void Recebe(std::string& pendente, Saida& saida) override;

private:
    RespostaBinaria Proxima(char comando);

    mutable std::mutex m_;
    std::map<char, std::deque<RespostaBinaria>> roteiro_;
    RespostaBinaria padrao_;
    Cauda cauda_ = Cauda::CrcAltoPrimeiro;
    std::vector<PedidoBinario> pedidos_;
    std::vector<std::string> erros_;
};

}  // namespace sim
