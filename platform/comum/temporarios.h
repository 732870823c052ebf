// The temporaries a replacement writes beside its target before renaming
// them over it: their names, and which of them a later replacement of the
// same target removes (those of processes no longer running, and those of
// this process that none of its replacements is writing now).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat::comum {

// "." + nome + ".~" + pid + "." + n: hidden beside the target, and telling
// which process wrote it.
std::string NomeTemporario(const std::string& nome, unsigned long pid, unsigned long n);
// The pid in `arquivo` when it is a temporary of the target `nome` (names
// compared without letter case, as the Windows file system does).
bool PidDoTemporario(const std::string& nome, const std::string& arquivo, unsigned long& pid);

// A temporary this process is writing: registered for its whole life, so a
// sweep of another of our threads leaves it alone.
class TemporarioEmCurso {
public:
    explicit TemporarioEmCurso(std::string caminho);
    ~TemporarioEmCurso();
    TemporarioEmCurso(const TemporarioEmCurso&) = delete;
    TemporarioEmCurso& operator=(const TemporarioEmCurso&) = delete;

private:
    std::string caminho_;
};

// Of the folder's entries `arquivos`, the temporaries of `nome` left behind:
// those of another pid for which `vivo` says false, and those of this pid
// (`proprio`) that no TemporarioEmCurso holds. `pasta` ends with its separator.
std::vector<std::string> TemporariosAbandonados(const std::string& pasta, const std::string& nome,
                                                const std::vector<std::string>& arquivos,
                                                unsigned long proprio,
                                                const std::function<bool(unsigned long pid)>& vivo);

}  // namespace plat::comum
