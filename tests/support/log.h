// What the library logged in a test's machine, read back by the tests.
#pragma once

#include <string>
#include <vector>

#include "frame/formatos.h"
#include "tests/support/ambiente.h"

namespace suporte {

// The text after "=>" of every "LOG.DAT" line of the host folder (the date
// and time before it follow the locale).
inline std::vector<std::string> MensagensLog(const AmbienteTeste& amb) {
    std::vector<std::string> r;
    for (const std::string& l : mavro::DivideLinhas(amb.LeArquivo("C:\\pdv\\LOG.DAT")))
        r.push_back(l.substr(l.find("=>") + 2));
    return r;
}

}  // namespace suporte
