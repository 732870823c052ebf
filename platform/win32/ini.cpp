// INI files through the profile-string functions, which are what the
// framework's INI object wraps. They want a full path: a bare name would be
// looked up in the Windows folder. The library always passes full paths.
#include "platform/win32/interno.h"

namespace plat {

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

}  // namespace plat
