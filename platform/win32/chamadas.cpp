// The table of raw calls and the fault gate in front of it.
#include "platform/win32/interno.h"

namespace plat::win32 {

namespace {

// Keeps a table of Win32 entry points and, for each kind of call, a countdown that makes one later
// call fail. The gated wrappers ask DeveFalhar first and go through the table only when it answers
// false, so an injected failure never reaches the system. Arming, clearing and counting down share
// one lock.
ChamadasSistema chamadas = {
    &::CreateFileA,
    &::ReadFile,
    &::WriteFile,
    &::CopyFileA,
    &::GetPrivateProfileStringA,
    &::WritePrivateProfileStringA,
    &::MoveFileExA,
    &::LoadLibraryA,
    &::GetProcAddress,
    &::FreeLibrary,
};

constexpr int kTipos = 6;
SRWLOCK travaFalhas = SRWLOCK_INIT;
int contagem[kTipos] = {};  // 0 = not armed; otherwise calls left until the failing one

int Indice(teste::Chamada c) { return static_cast<int>(c); }

}  // namespace

ChamadasSistema& Sistema() { return chamadas; }

bool DeveFalhar(teste::Chamada chamada) {
    int i = Indice(chamada);
    if (i < 0 || i >= kTipos) return false;
    Trava t(travaFalhas);
    if (contagem[i] <= 0) return false;
    // Armed with 3, the count goes 2, 1, 0: two calls pass, the third fails, and the zero left
    // behind disarms the kind.
    return --contagem[i] == 0;
}

HANDLE AbreArquivoGated(const char* nome, DWORD acesso, DWORD partilha, DWORD disposicao,
                        teste::Chamada tipo) {
    if (DeveFalhar(tipo)) {
        // IniAtualiza creates a file only on a not-found error, so this one makes it treat the
        // file as present but refused.
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return chamadas.CreateFileA(nome, acesso, partilha, nullptr, disposicao,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL LeGated(HANDLE h, void* destino, DWORD n, DWORD* lidos, teste::Chamada tipo) {
    *lidos = 0;
    if (DeveFalhar(tipo)) {
        SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    return chamadas.ReadFile(h, destino, n, lidos, nullptr);
}

BOOL EscreveGated(HANDLE h, const void* dados, DWORD n, DWORD* escritos, teste::Chamada tipo) {
    *escritos = 0;
    if (DeveFalhar(tipo)) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return chamadas.WriteFile(h, dados, n, escritos, nullptr);
}

}  // namespace plat::win32

namespace plat::teste {

void FalhaNaChamada(Chamada chamada, int n) {
    int i = static_cast<int>(chamada);
    if (i < 0 || i >= win32::kTipos) return;
    win32::Trava t(win32::travaFalhas);
    // Zero or a negative n disarms the kind; arming again restarts its count.
    win32::contagem[i] = n > 0 ? n : 0;
}

void LimpaFalhas() {
    win32::Trava t(win32::travaFalhas);
    for (int& c : win32::contagem) c = 0;
}

}  // namespace plat::teste
