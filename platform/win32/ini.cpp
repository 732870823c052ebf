// INI files through the profile-string functions, which are what the
// framework's INI object wraps. They want a full path: a bare name would be
// looked up in the Windows folder. The library always passes full paths.
//
// Our processes share a file under a mutex named after its full path: a lock
// on the file itself would not outlive a replacement, and Windows will not
// rename over a file someone holds open.
#include "platform/comum/texto_ini.h"
#include "platform/win32/interno.h"

#include <map>

namespace plat {

namespace {

using win32::HandleArquivo;
using win32::TravaIni;

// A holder of ours lets go within milliseconds; another program's hold is
// tried again for a while before the file counts as unreadable. Real time:
// the holder is another process.
constexpr DWORD kEsperaLeituraMs = 250;
constexpr DWORD kEsperaTravaMs = 500;

bool Ausente(DWORD erro) { return erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND; }

// Another program has the file open without sharing, or a range of it
// locked: it lets go within milliseconds (backup tools, antivirus, editors).
bool EmUso(DWORD erro) { return erro == ERROR_SHARING_VIOLATION || erro == ERROR_LOCK_VIOLATION; }

// Runs `tenta` until it succeeds, fails for another reason than a file in
// use, or kEsperaLeituraMs have passed.
template <class F>
bool EnquantoEmUso(F tenta) {
    const std::int64_t fim = win32::MonotonicoRealMs() + kEsperaLeituraMs;
    DWORD pausa = 1;
    for (;;) {
        if (tenta()) return true;
        const DWORD erro = GetLastError();
        if (!EmUso(erro) || win32::MonotonicoRealMs() >= fim) {
            SetLastError(erro);
            return false;
        }
        win32::DormeReal(pausa);
        pausa = pausa * 2 > 25 ? 25 : pausa * 2;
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

// The mutex's name: the file's full long path in upper case, hashed, so
// every spelling of one file names one lock.
std::string NomeTrava(const std::string& arquivo) {
    std::string caminho = win32::CaminhoCompleto(arquivo);
    char buf[32768];
    DWORD n = GetLongPathNameA(caminho.c_str(), buf, sizeof buf);
    if (n > 0 && n < sizeof buf) {
        caminho.assign(buf, n);
    } else {
        const std::size_t barra = caminho.find_last_of('\\');
        if (barra != std::string::npos) {
            n = GetLongPathNameA(caminho.substr(0, barra).c_str(), buf, sizeof buf);
            if (n > 0 && n < sizeof buf) caminho = std::string(buf, n) + caminho.substr(barra);
        }
    }
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : caminho) {
        const char m = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c == '/' ? '\\' : c;
        h = (h ^ static_cast<unsigned char>(m)) * 1099511628211ull;
    }
    char nome[40];
    wsprintfA(nome, "MavroIni-%08lX%08lX", static_cast<unsigned long>(h >> 32),
              static_cast<unsigned long>(h & 0xFFFFFFFFu));
    return nome;
}

// The mutex of one file, made once per spelling of its path and kept until
// the process ends, so a packet pays only the wait and the release: the
// name's long-path look-up walks every folder of the path. Never destroyed:
// a call may run while the process ends.
HANDLE MutexDoArquivo(const std::string& arquivo) {
    struct Mutexes {
        std::map<std::string, HANDLE> porCaminho;
    };
    union Perene {
        Mutexes m;
        Perene() : m() {}
        ~Perene() {}
    };
    static Perene cache;
    static SRWLOCK trava = SRWLOCK_INIT;
    win32::Trava t(trava);
    const auto achado = cache.m.porCaminho.find(arquivo);
    if (achado != cache.m.porCaminho.end()) return achado->second;
    const HANDLE h = CreateMutexA(nullptr, FALSE, NomeTrava(arquivo).c_str());
    if (h) cache.m.porCaminho.emplace(arquivo, h);
    return h;
}

}  // namespace

namespace win32 {

TravaIni::TravaIni(const std::string& arquivo, DWORD esperaMs) {
    if (DeveFalhar(teste::Chamada::TravaArquivo)) return;
    h_ = MutexDoArquivo(arquivo);
    // No mutex to be had (another user's, say): the file is used without it.
    if (!h_) {
        tomada_ = true;
        return;
    }
    const DWORD r = WaitForSingleObject(h_, esperaMs);
    // A holder that died leaves it abandoned, and ours.
    tomada_ = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

TravaIni::~TravaIni() {
    if (h_ && tomada_) ReleaseMutex(h_);
}

}  // namespace win32

LeituraIni LeTextoIni(const std::string& arquivo, std::string& texto) {
    const std::int64_t fim = win32::MonotonicoRealMs() + kEsperaLeituraMs;
    DWORD pausa = 1;
    for (;;) {
        {
            const std::int64_t resta = fim - win32::MonotonicoRealMs();
            TravaIni trava(arquivo, resta > 0 ? static_cast<DWORD>(resta) : 0);
            if (trava.Tomada()) {
                HandleArquivo h(win32::AbreArquivoGated(arquivo.c_str(), GENERIC_READ,
                                                        FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                                        teste::Chamada::AbreArquivo));
                if (h.Valido()) {
                    if (win32::LeTudo(h.Get(), texto)) return LeituraIni::Lido;
                } else if (Ausente(GetLastError())) {
                    texto.clear();
                    return LeituraIni::Ausente;
                }
            }
        }
        // Held without sharing, access denied for now, an I/O error: again.
        if (win32::MonotonicoRealMs() >= fim) break;
        win32::DormeReal(pausa);
        pausa = pausa * 2 > 25 ? 25 : pausa * 2;
    }
    texto.clear();
    return LeituraIni::Ilegivel;
}

std::string IniLe(const std::string& arquivo, const std::string& secao,
                  const std::string& chave, const std::string& padrao) {
    const TravaIni trava(arquivo, kEsperaTravaMs);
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
    // Held over the profile function's read and rewrite of the whole file.
    const TravaIni trava(arquivo, kEsperaTravaMs);
    if (!trava.Tomada()) return false;
    return EnquantoEmUso([&] {
        if (win32::DeveFalhar(teste::Chamada::AbreArquivo)) return false;
        if (win32::DeveFalhar(teste::Chamada::EscreveArquivo)) return false;
        return win32::Sistema().WritePrivateProfileStringA(secao.c_str(), chave.c_str(), valor.c_str(),
                                                           arquivo.c_str()) != FALSE;
    });
}

bool IniGravaVarias(const std::string& arquivo, const std::vector<ValorIniGravado>& valores) {
    if (valores.size() == 1) return IniGrava(arquivo, valores[0].secao, valores[0].chave, valores[0].valor);
    // The profile function writes one key at a time: the keys are set in the
    // text as it sets each, and the file is replaced once, held over the
    // read and the replacement.
    const TravaIni trava(arquivo, kEsperaTravaMs);
    if (!trava.Tomada()) return false;
    std::string texto;
    {
        HandleArquivo h(INVALID_HANDLE_VALUE);
        EnquantoEmUso([&] {
            h.Troca(win32::AbreArquivoGated(arquivo.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            OPEN_EXISTING, teste::Chamada::AbreArquivo));
            return h.Valido();
        });
        // Never replace a file we could not read.
        if (!h.Valido() ? !Ausente(GetLastError()) : !win32::LeTudo(h.Get(), texto)) return false;
    }
    bool muda = false;
    for (const ValorIniGravado& v : valores)
        if (comum::GravaValorIni(texto, v.secao, v.chave, v.valor)) muda = true;
    return !muda || win32::SubstituiArquivo(arquivo, texto);
}

ResultadoAtualizacaoIni IniAtualiza(const std::string& arquivo, const std::string& secao,
                                    const std::string& chave, const std::string& padrao,
                                    const std::function<std::string(const std::string* lido)>& novoValor) {
    using Modo = comum::AtualizacaoIni::Modo;
    using R = ResultadoAtualizacaoIni;
    std::string texto;
    const TravaIni trava(arquivo, kEsperaTravaMs);
    HandleArquivo h(INVALID_HANDLE_VALUE);
    if (trava.Tomada()) {
        EnquantoEmUso([&] {
            h.Troca(win32::AbreArquivoGated(arquivo.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING,
                                            teste::Chamada::AbreArquivo));
            return h.Valido();
        });
    }
    const DWORD erroAbertura = GetLastError();
    // Held by another of our processes for too long: nothing can be stored.
    if (!trava.Tomada()) {
        comum::PlanejaAtualizacaoIni(nullptr, secao, chave, padrao, novoValor);
        return R::NaoGravado;
    }
    if (!h.Valido()) {
        // Missing, not ours to write, or held by another program: the value
        // still comes from what can be read, and only a missing file is
        // created.
        const bool ausente = Ausente(erroAbertura);
        const bool lido = ausente || LeArquivo(arquivo, texto);
        const comum::AtualizacaoIni a =
            comum::PlanejaAtualizacaoIni(lido ? &texto : nullptr, secao, chave, padrao, novoValor);
        if (!lido) return R::Ilegivel;
        return ausente && win32::SubstituiArquivo(arquivo, a.bytes) ? R::Gravado : R::NaoGravado;
    }
    FILETIME antes;
    const bool temHora = GetFileTime(h.Get(), nullptr, nullptr, &antes) != FALSE;
    // Never replace a file we could not read.
    const bool lido = win32::LeTudo(h.Get(), texto);
    const comum::AtualizacaoIni a =
        comum::PlanejaAtualizacaoIni(lido ? &texto : nullptr, secao, chave, padrao, novoValor);
    if (!lido) return R::Ilegivel;
    if (a.modo != Modo::NoLugar) {
        h.Fecha();
        // Still under the lock: the next holder opens the new file.
        return a.modo == Modo::NadaMuda || win32::SubstituiArquivo(arquivo, a.bytes) ? R::Gravado : R::NaoGravado;
    }
    // The same length in the same place: one write of a few bytes, so a
    // process killed at any moment leaves the file as long as it was. It
    // reaches the system, not necessarily the disk.
    LARGE_INTEGER onde;
    onde.QuadPart = static_cast<LONGLONG>(a.inicio);
    bool ok = SetFilePointerEx(h.Get(), onde, nullptr, FILE_BEGIN) && win32::EscreveTudo(h.Get(), a.bytes);
    if (ok && temHora) MarcaMudanca(h.Get(), antes);
    if (!h.Fecha()) ok = false;
    return ok ? R::Gravado : R::NaoGravado;
}

}  // namespace plat
