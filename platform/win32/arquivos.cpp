// Files and folders through kernel32.
#include <algorithm>
#include <vector>

#include "platform/comum/nomes_arquivo.h"
#include "platform/comum/primeira_linha.h"
#include "platform/win32/interno.h"

namespace plat {

namespace {

using win32::EscreveTudo;
using win32::HandleArquivo;

// Numbers the temporary files of SubstituiArquivo. It is raised with InterlockedIncrement, so two
// threads never get the same number at once.
LONG g_sequencia = 0;

DWORD Atributos(const std::string& caminho) { return GetFileAttributesA(caminho.c_str()); }

// Asks for the needed size first, then for the text. On failure the path comes back as given, so
// callers still have something to compare.
std::string CaminhoCompleto(const std::string& caminho) {
    DWORD n = GetFullPathNameA(caminho.c_str(), 0, nullptr, nullptr);
    if (n == 0) return caminho;
    std::vector<char> buf(n + 1);
    DWORD m = GetFullPathNameA(caminho.c_str(), static_cast<DWORD>(buf.size()), buf.data(),
                               nullptr);
    // A result as large as the buffer means the path grew between the two calls, for instance
    // because the current folder changed.
    if (m == 0 || m >= buf.size()) return caminho;
    return std::string(buf.data(), m);
}

std::string PastaDeBuffer(UINT (WINAPI* funcao)(LPSTR, UINT)) {
    char buf[1024];
    UINT n = funcao(buf, sizeof buf);
    // When the buffer is too small these functions return the size they need, not a text length,
    // so n must not be used as one.
    if (n == 0 || n >= sizeof buf) return std::string();
    return std::string(buf, n);
}

}  // namespace

namespace win32 {

// Repeats until all the data is written. Empty data succeeds without a call.
bool EscreveTudo(HANDLE h, const std::string& dados) {
    std::size_t feito = 0;
    while (feito < dados.size()) {
        std::size_t resta = dados.size() - feito;
        // WriteFile counts in 32 bits, so larger data goes in pieces of at most 1 GiB.
        DWORD pedido = resta > 0x40000000u ? 0x40000000u : static_cast<DWORD>(resta);
        DWORD escritos = 0;
        // A success that wrote nothing counts as a failure; otherwise the loop would never end.
        if (!EscreveGated(h, dados.data() + feito, pedido, &escritos, teste::Chamada::EscreveArquivo) ||
            escritos == 0)
            return false;
        feito += escritos;
    }
    return true;
}

// Writes a temporary file beside the target and then renames it over, so a failed write leaves the
// old content whole. Being in the same folder keeps the rename on one volume. For "a.ini", process
// 1234 and sequence 1 the name is "a.ini.~1234.1".
bool SubstituiArquivo(const std::string& caminho, const std::string& dados) {
    const std::string temp = caminho + ".~" + std::to_string(GetCurrentProcessId()) + "." +
                             std::to_string(InterlockedIncrement(&g_sequencia));
    bool ok;
    {
        // CREATE_NEW refuses a name that already exists, and the return below then leaves that
        // file alone.
        HandleArquivo h(AbreArquivoGated(temp.c_str(), GENERIC_WRITE, 0, CREATE_NEW,
                                         teste::Chamada::AbreArquivo));
        if (!h.Valido()) return false;
        // Flushed before the rename, so the target name does not come to point at data that is not
        // yet on the disk.
        ok = EscreveTudo(h.Get(), dados) && FlushFileBuffers(h.Get());
        // Must be closed before the move: the file was opened without sharing, so renaming it
        // while open would fail.
        if (!h.Fecha()) ok = false;
    }
    if (ok && DeveFalhar(teste::Chamada::Renomeia)) ok = false;
    if (ok && !Sistema().MoveFileExA(temp.c_str(), caminho.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ok = false;
    // Covers a failed write, flush, close or rename alike, so no temporary file is left behind on
    // purpose.
    if (!ok) DeleteFileA(temp.c_str());
    return ok;
}

}  // namespace win32

// A folder of that name gives false; PastaExiste is the counterpart. Both give false when the
// attributes cannot be read.
bool ArquivoExiste(const std::string& caminho) {
    DWORD a = Atributos(caminho);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool PastaExiste(const std::string& caminho) {
    DWORD a = Atributos(caminho);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool ApagaArquivo(const std::string& caminho) { return DeleteFileA(caminho.c_str()) != FALSE; }

// Creates one level: the parent must exist, and a folder that is already there gives false.
bool CriaPasta(const std::string& caminho) {
    return CreateDirectoryA(caminho.c_str(), nullptr) != FALSE;
}

bool CopiaArquivoPlataforma(const std::string& origem, const std::string& destino) {
    // The same file under two spellings: copying would destroy it.
    if (lstrcmpiA(CaminhoCompleto(origem).c_str(), CaminhoCompleto(destino).c_str()) == 0)
        return true;
    // CopyFileA opens and writes within one call, so both kinds of injected failure are asked for
    // here.
    if (win32::DeveFalhar(teste::Chamada::AbreArquivo)) return false;
    if (win32::DeveFalhar(teste::Chamada::EscreveArquivo)) return false;
    // The final FALSE lets the copy replace an existing destination.
    return win32::Sistema().CopyFileA(origem.c_str(), destino.c_str(), FALSE) != FALSE;
}

// Compares full paths as text, without regard to case, so "a.txt" and ".\A.TXT" match. Both files
// must exist: two equal names of a missing file give false.
bool MesmoArquivo(const std::string& a, const std::string& b) {
    return ArquivoExiste(a) && ArquivoExiste(b) &&
           lstrcmpiA(CaminhoCompleto(a).c_str(), CaminhoCompleto(b).c_str()) == 0;
}

// Creates the file when it is missing. Opening without sharing keeps other openers out while the
// data is added.
bool AnexaArquivo(const std::string& caminho, const std::string& dados, Descarga descarga) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_WRITE, 0, OPEN_ALWAYS,
                                            teste::Chamada::AbreArquivo));
    if (!h.Valido()) return false;
    // INVALID_SET_FILE_POINTER can also be the low half of a valid position, so GetLastError
    // decides.
    if (SetFilePointer(h.Get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR)
        return false;
    bool ok = EscreveTudo(h.Get(), dados);
    // Flushing is done on request only, as it waits for the disk. A failure still goes on to the
    // close.
    if (descarga == Descarga::Disco && !FlushFileBuffers(h.Get())) ok = false;
    if (!h.Fecha()) ok = false;
    return ok;
}

// CREATE_ALWAYS empties an existing file at the open, so a failed write leaves partial content;
// SubstituiArquivo is the one that keeps the old content.
bool GravaArquivo(const std::string& caminho, const std::string& dados) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                            CREATE_ALWAYS, teste::Chamada::AbreArquivo));
    if (!h.Valido()) return false;
    bool ok = EscreveTudo(h.Get(), dados);
    if (!h.Fecha()) ok = false;
    return ok;
}

bool SubstituiArquivo(const std::string& caminho, const std::string& dados) {
    return win32::SubstituiArquivo(caminho, dados);
}

bool LeArquivo(const std::string& caminho, std::string& dados) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                            teste::Chamada::AbreArquivo));
    if (!h.Valido()) return false;
    // Collected apart and swapped in at the end, so a read error halfway leaves dados untouched.
    std::string r;
    char buf[65536];
    for (;;) {
        DWORD lidos = 0;
        if (!win32::Sistema().ReadFile(h.Get(), buf, sizeof buf, &lidos, nullptr)) return false;
        if (lidos == 0) break;
        // The count is checked before it is used, so append cannot run past buf.
        if (lidos > sizeof buf) return false;
        r.append(buf, lidos);
    }
    dados.swap(r);
    return true;
}

bool LePrimeiraLinhaArquivo(const std::string& caminho, std::size_t maximo, std::string& linha) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                            teste::Chamada::AbreArquivo));
    if (!h.Valido()) return false;
    comum::PrimeiraLinha primeira(maximo);
    char buf[4096];
    for (;;) {
        DWORD lidos = 0;
        if (!win32::Sistema().ReadFile(h.Get(), buf, sizeof buf, &lidos, nullptr)) return false;
        if (lidos > sizeof buf) return false;
        // Stops at the end of the file or as soon as primeira takes no more, so a long file is not
        // read whole. An empty file ends here too and still succeeds.
        if (lidos == 0 || !primeira.Acrescenta(buf, lidos)) break;
    }
    linha = primeira.Linha();
    return true;
}

bool TamanhoArquivo(const std::string& caminho, std::uint64_t& tamanho) {
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExA(caminho.c_str(), GetFileExInfoStandard, &d) ||
        (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // The high half is widened before the shift: high 1 and low 5 give 4294967301.
    tamanho = (static_cast<std::uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
    return true;
}

namespace {
bool Posiciona(HANDLE h, std::uint64_t posicao) {
    // The API takes a signed offset; a larger value would turn negative in the cast.
    if (posicao > 0x7FFFFFFFFFFFFFFFull) return false;
    LARGE_INTEGER p;
    p.QuadPart = static_cast<LONGLONG>(posicao);
    return SetFilePointerEx(h, p, nullptr, FILE_BEGIN) != FALSE;
}
}  // namespace

// Reaching the end of the file is not an error: from a 10-byte file, position 8 and n 5 give true
// with 2 bytes. dados changes only on success.
bool LeTrechoArquivo(const std::string& caminho, std::uint64_t posicao, std::size_t n,
                     std::string& dados) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                            teste::Chamada::AbreArquivo));
    if (!h.Valido() || !Posiciona(h.Get(), posicao)) return false;
    // The full n bytes are allocated before reading, so n should be bounded by the caller.
    std::string lido(n, '\0');
    std::size_t feito = 0;
    while (feito < n) {
        std::size_t resta = n - feito;
        DWORD pedido = resta > 0x40000000u ? 0x40000000u : static_cast<DWORD>(resta);
        DWORD lidos = 0;
        if (!win32::Sistema().ReadFile(h.Get(), &lido[feito], pedido, &lidos, nullptr)) return false;
        if (lidos == 0) break;
        if (lidos > pedido) return false;
        feito += lidos;
    }
    lido.resize(feito);
    dados.swap(lido);
    return true;
}

// OPEN_ALWAYS creates a missing file and keeps the bytes outside the written range. Writing past
// the end makes the file longer.
bool GravaTrechoArquivo(const std::string& caminho, std::uint64_t posicao,
                        const std::string& dados) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_WRITE, 0, OPEN_ALWAYS,
                                            teste::Chamada::AbreArquivo));
    if (!h.Valido()) return false;
    bool ok = Posiciona(h.Get(), posicao) && EscreveTudo(h.Get(), dados);
    if (!h.Fecha()) ok = false;
    return ok;
}

// Returns bare names without their folder. A mask that matches nothing gives an empty list, and so
// does a failed search.
std::vector<std::string> ListaArquivos(const std::string& mascara) {
    std::vector<std::string> r;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA(mascara.c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return r;
    do {
        // In a do-while, continue jumps to the condition, so FindNextFileA still runs and the
        // search moves on.
        if ((d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        // cFileName is a fixed array: take it only up to its own NUL.
        std::size_t n = 0;
        while (n < sizeof d.cFileName && d.cFileName[n] != '\0') ++n;
        r.emplace_back(d.cFileName, n);
    } while (FindNextFileA(h, &d));
    FindClose(h);
    // The search order depends on the file system; sorting gives callers a fixed one.
    std::sort(r.begin(), r.end(), comum::AntesPorNome);
    return r;
}

// Same two-step query as CaminhoCompleto. A path without a short form to report, such as a missing
// file, comes back unchanged.
std::string CaminhoCurto(const std::string& caminho) {
    DWORD n = GetShortPathNameA(caminho.c_str(), nullptr, 0);
    if (n == 0) return caminho;
    std::vector<char> buf(n + 1);
    DWORD m = GetShortPathNameA(caminho.c_str(), buf.data(), static_cast<DWORD>(buf.size()));
    if (m == 0 || m >= buf.size()) return caminho;
    return std::string(buf.data(), m);
}

std::string PastaPrograma() {
    std::string pasta;
    // A folder set by a test wins over the real one.
    if (win32::PastaProgramaDoTeste(pasta)) return pasta;
    std::vector<char> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return std::string();
        // A cut path returns the full buffer size, so only a smaller n proves that the path is
        // whole.
        if (n < buf.size()) {
            std::string caminho(buf.data(), n);
            std::size_t barra = caminho.find_last_of("\\/");
            // The final separator is kept: "C:\pdv\app.exe" gives "C:\pdv\".
            return barra == std::string::npos ? std::string() : caminho.substr(0, barra + 1);
        }
        // The buffer doubles from 260 up to 33280; if the path does not fit there either, the
        // result is empty.
        if (buf.size() >= 32768) return std::string();
        buf.resize(buf.size() * 2);  // cut short: try a larger buffer
    }
}

std::string PastaSistemaWindows() { return PastaDeBuffer(&GetSystemDirectoryA); }
std::string PastaWindows() { return PastaDeBuffer(&GetWindowsDirectoryA); }

}  // namespace plat
