// The other end of a simulated device as a test sees it: opens the slave of a
// pseudo-terminal (or a dosdevices link to it) the way a serial client does,
// without becoming its controlling terminal.
#pragma once

#include <cstddef>
#include <string>

namespace suporte {

class ClienteSerial {
public:
    explicit ClienteSerial(const std::string& caminho);
    ~ClienteSerial();
    ClienteSerial(const ClienteSerial&) = delete;
    ClienteSerial& operator=(const ClienteSerial&) = delete;

    bool Aberto() const { return fd_ >= 0; }
    int ErroAbertura() const { return erro_; }  // errno of a failed open

    // All bytes or false.
    bool Escreve(const std::string& bytes);

    struct Leitura {
        std::string bytes;
        int leituras = 0;  // reads that brought bytes
        bool fim = false;  // the line ended: end of file or an error
    };
    // Reads until `maximo` bytes came, the line ended, or timeoutMs passed.
    Leitura Le(std::size_t maximo, int timeoutMs);

    void Fecha();

private:
    int fd_ = -1;
    int erro_ = 0;
};

}  // namespace suporte
