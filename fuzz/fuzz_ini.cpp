// Any bytes as "MAVRO.INI": the reader and the writer must stay within
// bounds, and a key written must read back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "tests/common/pasta_temporaria.h"

namespace {

const std::string& Arquivo() {
    static const comum::PastaTemporaria pasta("mavro_fuzz_ini_");
    static const std::string arquivo = pasta / "MAVRO.INI";
    return arquivo;
}

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A name from the input: the bytes after `abre` up to `fecha` or a line end.
std::string NomeDaEntrada(const std::string& dados, char abre, char fecha) {
    const std::size_t i = abre ? dados.find(abre) : 0;
    if (i == std::string::npos) return "";
    const std::size_t ini = abre ? i + 1 : 0;
    std::size_t fim = ini;
    while (fim < dados.size() && fim - ini < 64 && dados[fim] != fecha && dados[fim] != '\n') ++fim;
    return dados.substr(ini, fim - ini);
}

// Names a host could pass: nothing that would break the line structure.
bool NomeSao(const std::string& nome, bool secao) {
    std::size_t p = 0;
    while (p < nome.size() && Branco(nome[p])) ++p;
    if (!secao && p < nome.size() && nome[p] == '[') return false;
    for (char c : nome)
        if (c == '\n' || c == '\r' || (secao && c == ']') || (!secao && c == '=')) return false;
    return true;
}

// As the INI functions compare names: trimmed, ASCII letters without case.
bool MesmoNome(const std::string& nome, const char* outro) {
    std::size_t i = 0, f = nome.size();
    while (i < f && Branco(nome[i])) ++i;
    while (f > i && Branco(nome[f - 1])) --f;
    const std::string o = outro;
    if (f - i != o.size()) return false;
    for (std::size_t k = 0; k < o.size(); ++k) {
        char c = nome[i + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        char e = o[k];
        if (e >= 'A' && e <= 'Z') e = static_cast<char>(e - 'A' + 'a');
        if (c != e) return false;
    }
    return true;
}

void Confere(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
    const std::string dados(reinterpret_cast<const char*>(d), n);
    const std::string& ini = Arquivo();
    if (!plat::GravaArquivo(ini, dados)) return 0;

    const std::string secao = NomeDaEntrada(dados, '[', ']');
    const std::size_t linha = dados.find('\n');
    const std::string chave =
        linha == std::string::npos ? "" : NomeDaEntrada(dados.substr(linha + 1), '\0', '=');

    const char* lidas[][2] = {{"Sistema", "Porta"}, {"Sistema", "Path"}, {"Flags", "Gerencial"}, {"ECF", "UF"}};
    for (const auto& l : lidas) Confere(plat::IniLe(ini, l[0], l[1], "padrao").size() <= 2047);
    Confere(plat::IniLe(ini, secao, chave, "").size() <= 2047);

    Confere(plat::IniGrava(ini, "Sistema", "Porta", "COM7"));
    Confere(plat::IniLe(ini, "Sistema", "Porta", "") == "COM7");
    if (NomeSao(secao, true) && NomeSao(chave, false)) {
        Confere(plat::IniGrava(ini, secao, chave, "valor"));
        Confere(plat::IniLe(ini, secao, chave, "") == "valor");
        // Writing one key leaves every other key as it was.
        if (!(MesmoNome(secao, "Sistema") && MesmoNome(chave, "Porta")))
            Confere(plat::IniLe(ini, "Sistema", "Porta", "") == "COM7");
    }
    return 0;
}
