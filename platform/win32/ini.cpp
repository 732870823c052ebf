// INI files through the profile-string functions, which are what the
// framework's INI object wraps. They want a full path: a bare name would be
// looked up in the Windows folder. The library always passes full paths.
#include "platform/comum/texto_ini.h"
#include "platform/win32/interno.h"

namespace plat {

namespace {

using win32::HandleArquivo;

bool LeHandle(HANDLE h, std::string& dados) {
    dados.clear();
    char buf[16384];
    for (;;) {
        DWORD lidos = 0;
        if (!win32::Sistema().ReadFile(h, buf, sizeof buf, &lidos, nullptr)) return false;
        if (lidos == 0) return true;
        if (lidos > sizeof buf) return false;
        dados.append(buf, lidos);
    }
}

// A profile function that cached the file keeps its copy while the file's
// last-write time stays the same, and the coarse clock behind that time may
// not have moved since its own write: a time later than the one found makes
// it read our change instead of writing its stale copy back over it.
void MarcaMudanca(HANDLE h, const FILETIME& antes) {
    FILETIME depois;
    if (!GetFileTime(h, nullptr, nullptr, &depois) || CompareFileTime(&depois, &antes) > 0) return;
    ULARGE_INTEGER t;
    t.LowPart = antes.dwLowDateTime;
    t.HighPart = antes.dwHighDateTime;
    t.QuadPart += 10;  // a microsecond
    depois.dwLowDateTime = t.LowPart;
    depois.dwHighDateTime = t.HighPart;
    SetFileTime(h, nullptr, nullptr, &depois);
}

}  // namespace

std::string IniLe(const std::string& arquivo, const std::string& secao,
                  const std::string& chave, const std::string& padrao) {
    // The profile functions open the file themselves: a refused open reads
    // as a missing file.
    if (win32::DeveFalhar(teste::Chamada::AbreArquivo)) return padrao;
    char buf[2048];
    DWORD n = win32::Sistema().GetPrivateProfileStringA(secao.c_str(), chave.c_str(),
                                                        padrao.c_str(), buf, sizeof buf,
                                                        arquivo.c_str());
    if (n >= sizeof buf) n = sizeof buf - 1;
    return std::string(buf, n);
}

bool IniGrava(const std::string& arquivo, const std::string& secao,
              const std::string& chave, const std::string& valor) {
    if (win32::DeveFalhar(teste::Chamada::AbreArquivo)) return false;
    if (win32::DeveFalhar(teste::Chamada::EscreveArquivo)) return false;
    return win32::Sistema().WritePrivateProfileStringA(secao.c_str(), chave.c_str(),
                                                       valor.c_str(), arquivo.c_str()) != FALSE;
}

bool IniAtualiza(const std::string& arquivo, const std::string& secao, const std::string& chave,
                 const std::string& padrao,
                 const std::function<std::string(const std::string* lido)>& novoValor) {
    using Modo = comum::AtualizacaoIni::Modo;
    std::string texto;
    HandleArquivo h(win32::AbreArquivoGated(arquivo.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                            OPEN_EXISTING, teste::Chamada::AbreArquivo));
    if (!h.Valido()) {
        // Missing, or not ours to write: the value still comes from what
        // can be read, and only a missing file is created.
        const DWORD erro = GetLastError();
        const bool ausente = erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND;
        const bool lido = ausente || LeArquivo(arquivo, texto);
        const comum::AtualizacaoIni a =
            comum::PlanejaAtualizacaoIni(lido ? &texto : nullptr, secao, chave, padrao, novoValor);
        return ausente && win32::SubstituiArquivo(arquivo, a.bytes);
    }
    FILETIME antes;
    const bool temHora = GetFileTime(h.Get(), nullptr, nullptr, &antes) != FALSE;
    // Never replace a file we could not read.
    const bool lido = LeHandle(h.Get(), texto);
    const comum::AtualizacaoIni a =
        comum::PlanejaAtualizacaoIni(lido ? &texto : nullptr, secao, chave, padrao, novoValor);
    if (!lido) return false;
    if (a.modo != Modo::NoLugar) {
        h.Fecha();
        return a.modo == Modo::NadaMuda || win32::SubstituiArquivo(arquivo, a.bytes);
    }
    // The same length in the same place: one write of a few bytes, so a
    // process killed at any moment leaves the file as long as it was. It
    // reaches the system, not necessarily the disk.
    LARGE_INTEGER onde;
    onde.QuadPart = static_cast<LONGLONG>(a.inicio);
    bool ok = SetFilePointerEx(h.Get(), onde, nullptr, FILE_BEGIN) && win32::EscreveTudo(h.Get(), a.bytes);
    if (ok && temHora) MarcaMudanca(h.Get(), antes);
    if (!h.Fecha()) ok = false;
    return ok;
}

}  // namespace plat
