// The table of raw calls and the fault gate in front of it.
#include "platform/comum/falhas.h"
#include "platform/win32/interno.h"

namespace plat::win32 {

namespace {

ChamadasSistema chamadas = {
    &::CreateFileA,
    &::ReadFile,
    &::WriteFile,
    &::GetPrivateProfileStringA,
    &::WritePrivateProfileStringA,
    &::MoveFileExA,
    &::LoadLibraryA,
    &::GetProcAddress,
    &::FreeLibrary,
    &::FlushFileBuffers,
    &::DeleteFileA,
};

DWORD ErroDoSistema(teste::Erro e, teste::Chamada c) {
    using teste::Chamada;
    switch (e) {
    case teste::Erro::SemEspaco: return ERROR_DISK_FULL;
    case teste::Erro::ES: return ERROR_IO_DEVICE;
    case teste::Erro::AcessoNegado: return ERROR_ACCESS_DENIED;
    case teste::Erro::EmUso:
        return c == Chamada::LeArquivo || c == Chamada::EscreveArquivo || c == Chamada::TravaArquivo
                   ? ERROR_LOCK_VIOLATION
                   : ERROR_SHARING_VIOLATION;
    case teste::Erro::Padrao: break;
    }
    switch (c) {
    case Chamada::LeArquivo:
    case Chamada::LeSerial: return ERROR_READ_FAULT;
    case Chamada::EscreveArquivo:
    case Chamada::EscreveSerial:
    case Chamada::DescarregaArquivo: return ERROR_WRITE_FAULT;
    case Chamada::TravaArquivo: return ERROR_TIMEOUT;
    default: return ERROR_ACCESS_DENIED;
    }
}

}  // namespace

ChamadasSistema& Sistema() { return chamadas; }

bool DeveFalhar(teste::Chamada chamada) {
    teste::Erro e = teste::Erro::Padrao;
    if (!comum::DeveFalhar(chamada, e)) return false;
    SetLastError(ErroDoSistema(e, chamada));
    return true;
}

HANDLE AbreArquivoGated(const char* nome, DWORD acesso, DWORD partilha, DWORD disposicao,
                        teste::Chamada tipo) {
    if (DeveFalhar(tipo)) return INVALID_HANDLE_VALUE;
    return chamadas.CreateFileA(nome, acesso, partilha, nullptr, disposicao,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL LeGated(HANDLE h, void* destino, DWORD n, DWORD* lidos, teste::Chamada tipo) {
    *lidos = 0;
    if (DeveFalhar(tipo)) return FALSE;
    return chamadas.ReadFile(h, destino, n, lidos, nullptr);
}

BOOL EscreveGated(HANDLE h, const void* dados, DWORD n, DWORD* escritos, teste::Chamada tipo) {
    *escritos = 0;
    if (DeveFalhar(tipo)) return FALSE;
    return chamadas.WriteFile(h, dados, n, escritos, nullptr);
}

BOOL DescarregaGated(HANDLE h) {
    if (DeveFalhar(teste::Chamada::DescarregaArquivo)) return FALSE;
    return chamadas.FlushFileBuffers(h);
}

BOOL RenomeiaGated(const char* de, const char* para) {
    if (DeveFalhar(teste::Chamada::Renomeia)) return FALSE;
    return chamadas.MoveFileExA(de, para, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

BOOL ApagaGated(const char* caminho) {
    if (DeveFalhar(teste::Chamada::ApagaArquivo)) return FALSE;
    return chamadas.DeleteFileA(caminho);
}

}  // namespace plat::win32

namespace plat::teste {

void LimpaFalhas() { comum::DesarmaFalhas(); }

}  // namespace plat::teste
