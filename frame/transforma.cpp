#include "frame/transforma.h"

namespace mavro {

// On the bytes 1..255 seen as 0..254, x -> (k - x) mod 255 is its own
// inverse for any k; k changes with the position.
std::string TransformaNumeroSerie(const std::string& texto) {
    std::string r = texto;
    for (std::size_t i = 0; i < r.size(); ++i) {
        unsigned c = static_cast<unsigned char>(r[i]);
        if (c == 0) continue;
        unsigned k = static_cast<unsigned>((i + 1) * 37 + 11) % 255;
        unsigned x = c - 1;
        unsigned y = (k + 255 - x) % 255;
        r[i] = static_cast<char>(y + 1);
    }
    return r;
}

}  // namespace mavro
