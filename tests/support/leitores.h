// Reader exports called as a host calls them, their outputs gathered in one
// text: buffers joined by "|", integers in decimal. Each buffer starts with a
// text of an earlier call in it, each integer at 77, so an output the export
// did not write shows. Shared by the scenario tests of the readers.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "mavro.h"

namespace suporte {

struct Leitor {
    std::function<int32_t(std::string&)> chama;
    bool textoEmRetorno = true;  // "RETORNO.TXT" holds the first buffer after the call
};

constexpr const char* kBufferAnterior = "987654321 TEXTO ANTERIOR";

class Buffers {
public:
    Buffers() {
        for (auto& b : b_) std::strcpy(b, kBufferAnterior);
    }
    char* operator[](int i) { return b_[i]; }
    std::string Junta(int n) const {
        std::string r;
        for (int i = 0; i < n; ++i) r += (i ? "|" : "") + std::string(b_[i]);
        return r;
    }

private:
    char b_[3][8192];
};

inline Leitor Texto1(int32_t (*f)(char*)) {
    return {[f](std::string& s) {
        Buffers b;
        int32_t r = f(b[0]);
        s = b.Junta(1);
        return r;
    }};
}
inline Leitor Texto2(int32_t (*f)(char*, char*)) {
    return {[f](std::string& s) {
        Buffers b;
        int32_t r = f(b[0], b[1]);
        s = b.Junta(2);
        return r;
    }};
}
inline Leitor Texto3(int32_t (*f)(char*, char*, char*)) {
    return {[f](std::string& s) {
        Buffers b;
        int32_t r = f(b[0], b[1], b[2]);
        s = b.Junta(3);
        return r;
    }};
}
// A text input and one buffer.
inline Leitor ComTexto(int32_t (*f)(const char*, char*), std::string entrada) {
    return {[f, entrada](std::string& s) {
        Buffers b;
        int32_t r = f(entrada.c_str(), b[0]);
        s = b.Junta(1);
        return r;
    }};
}
inline Leitor Inteiro(int32_t (*f)(int32_t*)) {
    return {[f](std::string& s) {
                int32_t v = 77;
                int32_t r = f(&v);
                s = std::to_string(v);
                return r;
            },
            false};
}
inline Leitor Inteiros3(int32_t (*f)(int32_t*, int32_t*, int32_t*)) {
    return {[f](std::string& s) {
                int32_t a = 77, b = 77, c = 77;
                int32_t r = f(&a, &b, &c);
                s = std::to_string(a) + "|" + std::to_string(b) + "|" + std::to_string(c);
                return r;
            },
            false};
}
inline Leitor Nenhuma(std::function<int32_t()> f) {
    return {[f](std::string& s) {
                s.clear();
                return f();
            },
            false};
}

// Field widths: the digits at the right of n places, "0" on the left; the
// text at the left of n places, blanks on the right.
inline std::string Z(const std::string& digitos, std::size_t n) {
    return digitos.size() >= n ? digitos.substr(digitos.size() - n) : std::string(n - digitos.size(), '0') + digitos;
}
inline std::string S(const std::string& texto, std::size_t n) {
    return texto.size() >= n ? texto.substr(0, n) : texto + std::string(n - texto.size(), ' ');
}

}  // namespace suporte
