#include "platform/comum/temporarios.h"

#include <atomic>
#include <set>

#include "platform/comum/nomes_arquivo.h"

namespace plat::comum {

namespace {

// The registry is touched twice per replacement: a spin lock does.
std::atomic_flag g_trava = ATOMIC_FLAG_INIT;

class NaTrava {
public:
    NaTrava() {
        while (g_trava.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~NaTrava() { g_trava.clear(std::memory_order_release); }
};

// Built on first use (the loader's start-up may replace a file before this
// file's static objects are built) and never destroyed (a replacement may run
// while the process ends); it holds nothing between two replacements.
std::set<std::string>& EmCurso() {
    union Registro {
        std::set<std::string> nomes;
        Registro() : nomes() {}
        ~Registro() {}
    };
    static Registro r;
    return r.nomes;
}

bool ComecaSemCaixa(const std::string& s, const std::string& prefixo) {
    if (s.size() < prefixo.size()) return false;
    for (std::size_t i = 0; i < prefixo.size(); ++i)
        if (Minuscula(s[i]) != Minuscula(prefixo[i])) return false;
    return true;
}

// Decimal digits only, at least one, no overflow.
bool Numero(const std::string& s, std::size_t de, std::size_t ate, unsigned long& v) {
    if (de >= ate || ate - de > 10) return false;
    unsigned long long r = 0;
    for (std::size_t i = de; i < ate; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        r = r * 10 + static_cast<unsigned>(s[i] - '0');
    }
    if (r > 0xFFFFFFFFull) return false;
    v = static_cast<unsigned long>(r);
    return true;
}

}  // namespace

std::string NomeTemporario(const std::string& nome, unsigned long pid, unsigned long n) {
    return "." + nome + ".~" + std::to_string(pid) + "." + std::to_string(n);
}

bool PidDoTemporario(const std::string& nome, const std::string& arquivo, unsigned long& pid) {
    const std::string prefixo = "." + nome + ".~";
    if (!ComecaSemCaixa(arquivo, prefixo)) return false;
    const std::size_t ponto = arquivo.find('.', prefixo.size());
    unsigned long n = 0;
    return ponto != std::string::npos && Numero(arquivo, prefixo.size(), ponto, pid) &&
           Numero(arquivo, ponto + 1, arquivo.size(), n);
}

TemporarioEmCurso::TemporarioEmCurso(std::string caminho) : caminho_(std::move(caminho)) {
    NaTrava t;
    EmCurso().insert(caminho_);
}

TemporarioEmCurso::~TemporarioEmCurso() {
    NaTrava t;
    EmCurso().erase(caminho_);
}

std::vector<std::string> TemporariosAbandonados(const std::string& pasta, const std::string& nome,
                                                const std::vector<std::string>& arquivos,
                                                unsigned long proprio,
                                                const std::function<bool(unsigned long pid)>& vivo) {
    std::vector<std::string> r;
    for (const std::string& a : arquivos) {
        unsigned long pid = 0;
        if (!PidDoTemporario(nome, a, pid)) continue;
        if (pid == proprio) {
            NaTrava t;
            if (EmCurso().count(pasta + a) != 0) continue;
        } else if (vivo(pid)) {
            continue;
        }
        r.push_back(pasta + a);
    }
    return r;
}

}  // namespace plat::comum
