#include "tests/simulators/linhas_modem.h"

#include <map>
#include <mutex>
#include <type_traits>

#include "platform/ganchos_teste.h"

namespace sim {

namespace {

struct Linha {
    bool presente = false;
    bool cts = false;
};

struct Registro {
    std::mutex m;
    std::map<std::string, Linha> linhas;
};

Registro& Reg() {
    static Registro r;
    return r;
}

std::string Normaliza(const std::string& nome) {
    // The four-character prefix "\\.\" is cut before the ASCII letters are raised, so "\\.\com5"
    // and "Com5" both end as "COM5".
    std::string s = nome.rfind("\\\\.\\", 0) == 0 ? nome.substr(4) : nome;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

static_assert(std::is_same_v<decltype(&LinhasModem::ConsultaCTS), plat::teste::FuncaoCTS>,
              "ConsultaCTS must fit the platform's CTS hook");

void LinhasModem::DefineCTSDispositivo(const std::string& nome, bool presente, bool cts) {
    auto& r = Reg();
    std::lock_guard<std::mutex> l(r.m);
    r.linhas[Normaliza(nome)] = {presente, cts};
}

void LinhasModem::Limpa() {
    auto& r = Reg();
    std::lock_guard<std::mutex> l(r.m);
    r.linhas.clear();
}

bool LinhasModem::ConsultaCTS(const std::string& nomeDispositivo, bool& cts) {
    auto& r = Reg();
    std::lock_guard<std::mutex> l(r.m);
    const auto it = r.linhas.find(Normaliza(nomeDispositivo));
    // On failure `cts` keeps the caller's value, so only a true result makes it meaningful.
    if (it == r.linhas.end() || !it->second.presente) return false;
    cts = it->second.cts;
    return true;
}

}  // namespace sim
