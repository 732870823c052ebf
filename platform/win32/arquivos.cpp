// Files and folders through kernel32.
#include <algorithm>
#include <vector>

#include "platform/comum/nomes_arquivo.h"
#include "platform/comum/primeira_linha.h"
#include "platform/comum/temporarios.h"
#include "platform/win32/interno.h"

namespace plat {

namespace {

using win32::EscreveTudo;
using win32::HandleArquivo;

// Numbers the temporary files of SubstituiArquivo. It is raised with InterlockedIncrement, so two
// threads never get the same number at once.
LONG g_sequencia = 0;

DWORD Atributos(const std::string& caminho) { return GetFileAttributesA(caminho.c_str()); }

std::string PastaDeBuffer(UINT (WINAPI* funcao)(LPSTR, UINT)) {
    char buf[1024];
    UINT n = funcao(buf, sizeof buf);
    // When the buffer is too small these functions return the size they need, not a text length,
    // so n must not be used as one.
    if (n == 0 || n >= sizeof buf) return std::string();
    return std::string(buf, n);
}

bool ProcessoVivo(unsigned long pid) {
    HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Only "no such process" is a process gone; another user's is running.
    if (!p) return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD codigo = 0;
    const bool vivo = !GetExitCodeProcess(p, &codigo) || codigo == STILL_ACTIVE;
    CloseHandle(p);
    return vivo;
}

// Temporaries of this target that a killed process left: each run cleans up
// after the runs before it.
void RemoveTemporariosAbandonados(const std::string& pasta, const std::string& base) {
    const std::vector<std::string> nomes = ListaArquivos(pasta + "." + base + ".~*");
    for (const std::string& t : comum::TemporariosAbandonados(pasta, base, nomes, GetCurrentProcessId(),
                                                              ProcessoVivo))
        win32::ApagaGated(t.c_str());
}

}  // namespace

namespace win32 {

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

void DormeReal(DWORD ms) { Sleep(ms); }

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

bool LeTudo(HANDLE h, std::string& dados) {
    std::string r;
    char buf[65536];
    for (;;) {
        DWORD lidos = 0;
        if (!LeGated(h, buf, sizeof buf, &lidos, teste::Chamada::LeArquivo)) return false;
        if (lidos == 0) break;
        if (lidos > sizeof buf) return false;
        r.append(buf, lidos);
    }
    dados.swap(r);
    return true;
}

bool SubstituiArquivoCom(const std::string& caminho, const std::function<bool(HANDLE)>& escreve) {
    const std::size_t barra = caminho.find_last_of("\\/");
    const std::string pasta = barra == std::string::npos ? std::string() : caminho.substr(0, barra + 1);
    const std::string base = barra == std::string::npos ? caminho : caminho.substr(barra + 1);
    RemoveTemporariosAbandonados(pasta, base);
    const unsigned long pid = GetCurrentProcessId();
    bool ok;
    std::string temp;
    {
        HandleArquivo h(INVALID_HANDLE_VALUE);
        // A name of ours taken already (a pid used again) gives way to the next.
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            temp = pasta + comum::NomeTemporario(base, pid,
                                                 static_cast<unsigned long>(InterlockedIncrement(&g_sequencia)));
            h.Troca(AbreArquivoGated(temp.c_str(), GENERIC_WRITE, 0, CREATE_NEW, teste::Chamada::AbreArquivo));
            const DWORD erro = GetLastError();
            if (h.Valido() || (erro != ERROR_FILE_EXISTS && erro != ERROR_ALREADY_EXISTS)) break;
        }
        if (!h.Valido()) return false;
        const comum::TemporarioEmCurso emCurso(temp);
        ok = escreve(h.Get()) && DescarregaGated(h.Get());
        if (!h.Fecha()) ok = false;
        if (ok && !RenomeiaGated(temp.c_str(), caminho.c_str())) ok = false;
    }
    if (!ok) {
        const DWORD erro = GetLastError();
        ApagaGated(temp.c_str());
        SetLastError(erro);
    }
    return ok;
}

bool SubstituiArquivo(const std::string& caminho, const std::string& dados) {
    return SubstituiArquivoCom(caminho, [&](HANDLE h) { return EscreveTudo(h, dados); });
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

bool ApagaArquivo(const std::string& caminho) { return win32::ApagaGated(caminho.c_str()) != FALSE; }

// Creates one level: the parent must exist, and a folder that is already there gives false.
bool CriaPasta(const std::string& caminho) {
    return CreateDirectoryA(caminho.c_str(), nullptr) != FALSE;
}

bool CopiaArquivoPlataforma(const std::string& origem, const std::string& destino) {
    // The same file under two spellings: copying would destroy it.
    if (lstrcmpiA(win32::CaminhoCompleto(origem).c_str(), win32::CaminhoCompleto(destino).c_str()) == 0)
        return true;
    HandleArquivo de(win32::AbreArquivoGated(origem.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             OPEN_EXISTING, teste::Chamada::AbreArquivo));
    if (!de.Valido()) return false;
    // Beside the destination first, then over it: a failed copy leaves the
    // earlier file as it was.
    return win32::SubstituiArquivoCom(destino, [&](HANDLE para) {
        std::vector<char> buf(65536);
        for (;;) {
            DWORD lidos = 0;
            if (!win32::LeGated(de.Get(), buf.data(), static_cast<DWORD>(buf.size()), &lidos,
                                teste::Chamada::LeArquivo) ||
                lidos > buf.size())
                return false;
            if (lidos == 0) return true;
            if (!EscreveTudo(para, std::string(buf.data(), lidos))) return false;
        }
    });
}

bool MesmoArquivo(const std::string& a, const std::string& b) {
    return ArquivoExiste(a) && ArquivoExiste(b) &&
           lstrcmpiA(win32::CaminhoCompleto(a).c_str(), win32::CaminhoCompleto(b).c_str()) == 0;
}

bool AnexaArquivo(const std::string& caminho, const std::string& dados, Descarga descarga) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_WRITE, 0, OPEN_ALWAYS,
                                            teste::Chamada::AbreArquivo));
    if (!h.Valido()) return false;
    if (SetFilePointer(h.Get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR)
        return false;
    bool ok = EscreveTudo(h.Get(), dados);
    if (descarga == Descarga::Disco && !win32::DescarregaGated(h.Get())) ok = false;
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

void RemoveTemporariosAbandonados(const std::string& caminho) {
    const std::size_t barra = caminho.find_last_of("\\/");
    RemoveTemporariosAbandonados(barra == std::string::npos ? std::string() : caminho.substr(0, barra + 1),
                                 barra == std::string::npos ? caminho : caminho.substr(barra + 1));
}

bool LeArquivo(const std::string& caminho, std::string& dados) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                            teste::Chamada::AbreArquivo));
    return h.Valido() && win32::LeTudo(h.Get(), dados);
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
        if (!win32::LeGated(h.Get(), buf, sizeof buf, &lidos, teste::Chamada::LeArquivo)) return false;
        if (lidos > sizeof buf) return false;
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

bool LeTrechoArquivo(const std::string& caminho, std::uint64_t posicao, std::size_t n,
                     std::string& dados) {
    HandleArquivo h(win32::AbreArquivoGated(caminho.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                            teste::Chamada::AbreArquivo));
    if (!h.Valido() || !Posiciona(h.Get(), posicao)) return false;
    std::string lido(n, '\0');
    std::size_t feito = 0;
    while (feito < n) {
        std::size_t resta = n - feito;
        DWORD pedido = resta > 0x40000000u ? 0x40000000u : static_cast<DWORD>(resta);
        DWORD lidos = 0;
        if (!win32::LeGated(h.Get(), &lido[feito], pedido, &lidos, teste::Chamada::LeArquivo)) return false;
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
