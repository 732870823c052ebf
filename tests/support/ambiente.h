// A private, throw-away machine for one test: its own temporary root with a
// dosdevices folder (c: -> <root>/c), the host program's folder "C:\pdv\" as
// the current folder, and MAVRO_DOSDEVICES pointing at it all. Everything is
// put back as it was, and the root removed, at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/common/pasta_temporaria.h"

namespace sim {
class DispositivoSerial;
}

namespace suporte {

// One INI key: replaces the key in its section, or is added to it (the
// section too, when missing). Section and key compare case-insensitively.
struct ChaveIni {
    std::string secao, chave, valor;
};

class AmbienteTeste {
public:
    static constexpr const char* kPastaPrograma = "C:\\pdv\\";

    // Throws std::runtime_error when the set-up fails.
    AmbienteTeste();
    ~AmbienteTeste();
    AmbienteTeste(const AmbienteTeste&) = delete;
    AmbienteTeste& operator=(const AmbienteTeste&) = delete;

    const std::string& Raiz() const { return raiz_.Caminho(); }
    const std::string& PastaDosdevices() const { return dosdevices_; }
    const std::string& PastaHospedeira() const { return hospedeira_; }  // POSIX form of C:\pdv

    // POSIX path of "X:\a\b" through the dosdevices folder, matching existing
    // names case-insensitively as Wine does; a relative path is taken inside
    // the host folder, a path starting with "/" as it is.
    std::string Caminho(const std::string& caminhoWindows) const;

    // Writes <host folder>/MAVRO.INI with CR LF line ends.
    void EscreveIni(const std::string& texto) const;
    // Writes the bytes as they are, creating missing folders.
    void EscreveArquivo(const std::string& caminhoWindows, const std::string& bytes) const;
    // The whole file; "" when it cannot be read.
    std::string LeArquivo(const std::string& caminhoWindows) const;
    bool Existe(const std::string& caminhoWindows) const;
    // The text after "=>" of every line of the host folder's "LOG.DAT" (the
    // date and time before it follow the locale).
    std::vector<std::string> MensagensLog() const;

    // Makes the device the port "COM<n>" of this machine.
    void LigaPorta(sim::DispositivoSerial& dispositivo, int n) const;

    // The MAVRO.INI every scenario test starts from: the simulated printer on
    // COM5, no CTS check (a pty has no modem lines), no monthly reading, no
    // paper feed between documents, the shortest command time-out.
    static std::string IniPadraoCenario(const std::vector<ChaveIni>& trocas = {});

private:
    comum::PastaTemporaria raiz_;
    std::string dosdevices_, hospedeira_;
    std::string pastaAnterior_;
    std::optional<std::string> dosdevicesAnterior_;
};

// The fake clock of the scenario tests, from 27/12/2026 10:00, advancing
// `passoMs` per empty serial read.
void InstalaRelogioCenario(std::int64_t passoMs);

// Clear text of one "HOMOL.DAT" line: every group of four upper-case hex
// digits is a byte xor its mask, and the mask (the second byte) is odd. A
// trailing line end is ignored. Empty when the line is malformed.
std::optional<std::string> DecodificaHomol(const std::string& linha);

}  // namespace suporte
