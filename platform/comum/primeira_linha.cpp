/*
 * Gathers bytes across calls until a line break or the size limit ends the line for good.
 */
#include "platform/comum/primeira_linha.h"

namespace plat::comum {

bool PrimeiraLinha::Acrescenta(const char* dados, std::size_t n) {
    for (std::size_t i = 0; i < n && !fim_; ++i) {
        if (dados[i] == '\r' || dados[i] == '\n' || linha_.size() >= maximo_)
            fim_ = true;
        else
            linha_ += dados[i];
    }
    // A line that exactly fills the limit ends here, without one more read.
    fim_ = fim_ || linha_.size() >= maximo_;
    return !fim_;
}

}  // namespace plat::comum
