/*
 * Checks one unquoted value byte by byte, stopping at the first forbidden character.
 */
#include "command_language/valor_sem_aspas.h"

namespace mavro {

bool ValorSemAspasAceito(const std::string& valor) {
    for (char c : valor) {
        // Unsigned, because a signed char above 127 would compare below 0x20 and be refused.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
        switch (c) {
        case ' ':
        case ';':
        case '{':
        case '}':
        case '"':
        case '=': return false;
        default: break;
        }
    }
    return true;
}

}  // namespace mavro
