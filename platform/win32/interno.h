// Shared inside the Win32 layer only: the table of raw system calls, the
// fault gate in front of it, a small lock, and the test-hook state that the
// serial and clock code consult.
#pragma once

#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0601
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // SRW locks, GetTickCount64
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/ganchos_teste.h"

namespace plat::win32 {

// The raw calls that open, read, write, flush, rename and delete files, and
// load libraries. Every use goes through the gated wrappers below, so a test
// can make the n-th call of a kind fail, and a Windows-side test may point an
// entry elsewhere.
struct ChamadasSistema {
    decltype(&::CreateFileA) CreateFileA;
    decltype(&::ReadFile) ReadFile;
    decltype(&::WriteFile) WriteFile;
    decltype(&::GetPrivateProfileStringA) GetPrivateProfileStringA;
    decltype(&::WritePrivateProfileStringA) WritePrivateProfileStringA;
    decltype(&::MoveFileExA) MoveFileExA;
    decltype(&::LoadLibraryA) LoadLibraryA;
    decltype(&::GetProcAddress) GetProcAddress;
    decltype(&::FreeLibrary) FreeLibrary;
    decltype(&::FlushFileBuffers) FlushFileBuffers;
    decltype(&::DeleteFileA) DeleteFileA;
};
ChamadasSistema& Sistema();

// Counts one call of the kind; true when FalhaNaChamada armed it and its turn
// came, with the last error set as the system would set it.
bool DeveFalhar(teste::Chamada chamada);

// Gated calls. A refused call fails as the system would: invalid handle or
// FALSE, with a last error set.
HANDLE AbreArquivoGated(const char* nome, DWORD acesso, DWORD partilha, DWORD disposicao,
                        teste::Chamada tipo);
BOOL LeGated(HANDLE h, void* destino, DWORD n, DWORD* lidos, teste::Chamada tipo);
BOOL EscreveGated(HANDLE h, const void* dados, DWORD n, DWORD* escritos, teste::Chamada tipo);
BOOL DescarregaGated(HANDLE h);
BOOL RenomeiaGated(const char* de, const char* para);
BOOL ApagaGated(const char* caminho);

// Every byte through the gated write, in as many calls as the system needs.
bool EscreveTudo(HANDLE h, const std::string& dados);
// The whole rest of an open file through the gated read.
bool LeTudo(HANDLE h, std::string& dados);
// Replaces a file's content as one step: a temporary beside it, filled by
// `escreve`, flushed, then moved over it. On any failure the old file is
// untouched and the temporary gone. Temporaries of the same target left by
// processes no longer running are removed first.
bool SubstituiArquivo(const std::string& caminho, const std::string& dados);
bool SubstituiArquivoCom(const std::string& caminho, const std::function<bool(HANDLE)>& escreve);
// Full path of a file name (the name itself when it cannot be had).
std::string CaminhoCompleto(const std::string& caminho);

// A real sleep, whatever the fake clock says: for waits on other processes.
void DormeReal(DWORD ms);

// The lock our processes share over one INI file: a mutex named after the
// file's full path, which a replacement of the file does not change. Taken
// within `esperaMs` or not at all (Tomada() false); released on scope exit.
// A holder that died leaves it free.
class TravaIni {
public:
    TravaIni(const std::string& arquivo, DWORD esperaMs);
    ~TravaIni();
    TravaIni(const TravaIni&) = delete;
    TravaIni& operator=(const TravaIni&) = delete;
    bool Tomada() const { return tomada_; }

private:
    HANDLE h_ = nullptr;
    bool tomada_ = false;
};

// Exclusive section over a static SRW lock.
class Trava {
public:
    explicit Trava(SRWLOCK& l) : l_(l) { AcquireSRWLockExclusive(&l_); }
    ~Trava() { ReleaseSRWLockExclusive(&l_); }
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

private:
    SRWLOCK& l_;
};

// Closes a kernel handle on scope exit.
class HandleArquivo {
public:
    explicit HandleArquivo(HANDLE h) : h_(h) {}
    ~HandleArquivo() {
        if (Valido()) CloseHandle(h_);
    }
    HandleArquivo(const HandleArquivo&) = delete;
    HandleArquivo& operator=(const HandleArquivo&) = delete;
    bool Valido() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    // Takes another handle, closing the one it held.
    void Troca(HANDLE h) {
        if (Valido()) CloseHandle(h_);
        h_ = h;
    }
    HANDLE Get() const { return h_; }
    // Closes now and reports whether the close succeeded.
    bool Fecha() {
        if (!Valido()) return false;
        bool ok = CloseHandle(h_) != FALSE;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

// ---- test-hook state, read by the serial, clock and folder code

// Fake clock; each returns false (and does nothing) when it is not installed.
bool RelogioFalsoAgora(DataHora& agora);
bool RelogioFalsoMs(std::int64_t& ms);
bool RelogioFalsoDorme(std::uint32_t ms);
void RelogioFalsoLeituraVazia();
void MensagensDoTeste();

// CTS stand-in: false when no stand-in is installed; otherwise `resultado`
// is what the modem-status query returns.
bool CTSDoTeste(const std::string& nomeDispositivo, bool& cts, bool& resultado);

void GuardaEstado(const std::string& nomeDispositivo, const EstadoLinha& estado);
void GuardaTempos(const std::string& nomeDispositivo, const TemposSerial& tempos);
void GuardaFilas(const std::string& nomeDispositivo, std::uint32_t entrada, std::uint32_t saida);

bool PastaProgramaDoTeste(std::string& pasta);

// Real monotonic milliseconds, whatever the fake clock says.
std::int64_t MonotonicoRealMs();

}  // namespace plat::win32
