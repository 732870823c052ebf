// Running the real 32-bit MAVRO.DLL under Wine from the native suite: a
// fresh folder with hospede.exe and the DLL, an optional "MAVRO.INI", COM
// ports of the private prefix linked to simulated devices, and the host's
// script output parsed line by line.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sim {
class DispositivoSerial;
}

namespace ensaio {

// ---- where things are

std::string PastaWin32();    // the Win32 build: MAVRO.DLL, MAVRO.def, hospede.exe...
std::string ExecutorWine();  // tools/wine-run.sh
std::string PastaPrefixo();  // $MAVRO_WINEPREFIX, else ~/.mavro/wineprefix
std::string PastaDosdevices();

// Windows form of a POSIX path through the prefix's drive links
// ("/tmp/x" gives "Z:\tmp\x" in a fresh prefix); "" when no drive maps it.
std::string CaminhoWindows(const std::string& caminhoPosix);

// ---- processes

struct Resultado {
    int codigo = -1;  // exit code; 124 when the time limit ended it
    std::string saida, erros;
};
// Runs argv[0] with its arguments in `pasta` (stdin empty), within a limit.
Resultado Executa(const std::vector<std::string>& argv, const std::string& pasta,
                  int limiteSegundos = 120);
// The same under tools/wine-run.sh.
Resultado ExecutaNoWine(const std::vector<std::string>& argv, const std::string& pasta,
                        int limiteSegundos = 120);
// Creates the private prefix when it is missing (the first boot takes a while).
void GarantePrefixo();

// ---- files

// Lines without their CR LF (or LF) ends.
std::vector<std::string> Linhas(const std::string& texto);
bool LeTudo(const std::string& caminho, std::string& dados);
void GravaTudo(const std::string& caminho, const std::string& dados);

struct EntradaIni {
    std::string secao, chave, valor;  // as written, blanks around key and value trimmed
};
// The entries of an INI file in file order; empty when it cannot be read.
std::vector<EntradaIni> LeIni(const std::string& caminho);
// First entry of the section and key, compared case-insensitively as the
// profile functions do; false when missing.
bool ValorIni(const std::vector<EntradaIni>& ini, const std::string& secao,
              const std::string& chave, std::string& valor);

// The text after "=>" of every "LOG.DAT" line (date and time before it
// follow the locale).
std::vector<std::string> MensagensLog(const std::string& caminhoLog);

// ---- the host's output

struct LinhaHospede {
    std::string texto;      // the whole line
    bool chamada = false;   // a "NAME -> RESULT ..." line
    std::string nome;
    std::int32_t resultado = 0;
    std::vector<std::int32_t> inteiros;  // &i values, in argument order
    std::vector<std::string> buffers;    // &b contents (unescaped bytes), in argument order
    bool espOk = false;
    bool guardaOk = true;
};
LinhaHospede AnalisaLinha(const std::string& linha);
// A host text argument: the bytes as a quoted literal with \xHH escapes.
std::string Literal(const std::string& bytes);

// ---- the fixture

class EnsaioWine : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own folder (POSIX), holding hospede.exe and MAVRO.DLL.
    const std::string& Pasta() const { return pasta_; }
    std::string PastaWindowsTeste() const;
    std::string Arquivo(const std::string& nome) const;

    // Writes "MAVRO.INI" beside the host; "\n" line ends become CR LF.
    void EscreveIni(const std::string& conteudo);

    // A COM number of the private prefix from 20 to 60 that no one else holds,
    // linked to `alvo`; the link goes at TearDown.
    int LigaCom(const std::string& alvo);
    // A free number linked to the simulated device.
    int LigaCom(sim::DispositivoSerial& dispositivo);
    // A held number with no device behind it: opening it fails.
    int ComSemDispositivo();

    // Runs the script lines through hospede.exe; the exit code and raw
    // output stay in ultimo_.
    std::vector<LinhaHospede> ExecutaScript(const std::vector<std::string>& linhas,
                                            int limiteSegundos = 120);
    // The call lines only, in order.
    static std::vector<LinhaHospede> Chamadas(const std::vector<LinhaHospede>& linhas);
    // The script's call lines, with the host's exit code and, for every
    // call, the stack and the guard bytes around its buffers checked.
    std::vector<LinhaHospede> ExecutaChamadas(const std::vector<std::string>& linhas, int limiteSegundos = 120);

    Resultado ultimo_;

private:
    std::string pasta_;
    std::vector<int> comLigadas_;
};

}  // namespace ensaio
