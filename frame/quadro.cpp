#include "frame/quadro.h"

namespace mavro::quadro {

std::int32_t* Converte(IntOut, std::int32_t* p) {
    // A NULL int out is skipped: the member stores into scratch.
    static std::int32_t descarte;
    return p ? p : &descarte;
}

}  // namespace mavro::quadro
