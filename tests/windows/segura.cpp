// segura.exe <file> <ms> [pisca]: another program holding a file open
// without sharing, as backup tools, antivirus and editors do. Holds it for
// <ms> milliseconds at once, or with "pisca" for a millisecond at a time,
// letting go a millisecond in between, for <ms> milliseconds in all. Writes
// "segurando.txt" in the current folder once it first holds the file.
// Exit code 0, or 1 when the file could not be held within 30 s.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>

namespace {

HANDLE Abre(const char* arquivo) {
    return CreateFileA(arquivo, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void Avisa() {
    HANDLE m = CreateFileA("segurando.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m != INVALID_HANDLE_VALUE) CloseHandle(m);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const char* arquivo = argv[1];
    const DWORD ms = static_cast<DWORD>(std::atol(argv[2]));
    const bool pisca = argc > 3;
    HANDLE h = INVALID_HANDLE_VALUE;
    const ULONGLONG limite = GetTickCount64() + 30000;
    while ((h = Abre(arquivo)) == INVALID_HANDLE_VALUE) {
        if (GetTickCount64() > limite) return 1;
        Sleep(1);
    }
    Avisa();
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
