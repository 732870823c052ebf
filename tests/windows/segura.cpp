// segura.exe <file> <ms>|ate [pisca]: another program holding a file open
// without sharing, as backup tools, antivirus and editors do. Holds it for
// <ms> milliseconds at once, or with "pisca" for a millisecond at a time,
// letting go a millisecond in between, for <ms> milliseconds in all; with
// "ate", until "solta.txt" appears in the current folder (at most 120 s),
// and then writes "soltou.txt" once it has let go. Writes "segurando.txt" in
// the current folder once it first holds the file. Exit code 0, or 1 when
// the file could not be held within 30 s or "solta.txt" never came.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

HANDLE Abre(const char* arquivo) {
    return CreateFileA(arquivo, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void Avisa(const char* sinal) {
    HANDLE m = CreateFileA(sinal, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m != INVALID_HANDLE_VALUE) CloseHandle(m);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const char* arquivo = argv[1];
    const bool ate = std::strcmp(argv[2], "ate") == 0;
    const DWORD ms = static_cast<DWORD>(std::atol(argv[2]));
    const bool pisca = argc > 3;
    HANDLE h = INVALID_HANDLE_VALUE;
    const ULONGLONG limite = GetTickCount64() + 30000;
    while ((h = Abre(arquivo)) == INVALID_HANDLE_VALUE) {
        if (GetTickCount64() > limite) return 1;
        Sleep(1);
    }
    Avisa("segurando.txt");
    if (ate) {
        const ULONGLONG ateQuando = GetTickCount64() + 120000;
        bool pedido = false;
        while (!(pedido = GetFileAttributesA("solta.txt") != INVALID_FILE_ATTRIBUTES) &&
               GetTickCount64() < ateQuando)
            Sleep(10);
        CloseHandle(h);
        Avisa("soltou.txt");
        return pedido ? 0 : 1;
    }
    if (!pisca) {
        Sleep(ms);
        CloseHandle(h);
        return 0;
    }
    const ULONGLONG fim = GetTickCount64() + ms;
    for (;;) {
        Sleep(1);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        if (GetTickCount64() >= fim) return 0;
        Sleep(1);
        h = Abre(arquivo);
    }
}
