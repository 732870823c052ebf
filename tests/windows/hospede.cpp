// hospede.exe <dll> <script>: a test host that loads the DLL as a point-of-
// sale program would and calls its exports by name through stdcall
// pointers, one script line at a time.
//
//   call NAME ARG...   "text" (\xHH \" \\ escapes), NULL, 123, &i, &i=5,
//                      &b (4096 zeroed bytes), &b=text, &b="text"
//   sleep MS | echo TEXT | unload | load       (# starts a comment)
//   cpu                prints "cpu MS": the processor time of this process so far
//   touch FILE         creates FILE in the current folder (a signal to another program)
//   wait FILE          waits until FILE exists, at most 60 s (another program's signal)
//
// Each call prints  NAME -> RESULT [i=V] [b="TEXT"] ... esp=ok|BAD
// in the order of its pointer arguments. Exit code 0 unless a load or a
// GetProcAddress failed, or a call left the stack pointer moved.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/escapes.h"

namespace {

// An initial text may fill at most 4095 of these bytes, which leaves room for the closing zero.
constexpr std::size_t kTamanhoBuffer = 4096;
constexpr std::size_t kGuarda = 64;  // canary bytes after each buffer
// Not zero, so a terminator written one byte past the buffer changes the guard and is noticed.
constexpr unsigned char kByteGuarda = 0xCD;
// Tied to the cases in ChamaMedindo and to the slots array in Chamada: raising it needs a new case
// for each added count.
constexpr std::size_t kMaxArgs = 14;

using Palavra = std::uintptr_t;  // one 32-bit stack slot

// Written by ChamaMedindo and compared by Chamada right after it returns; the next call overwrites
// both. They live outside the stack frame whose pointer is being checked.
volatile Palavra espAntes = 0;
volatile Palavra espDepois = 0;

// Ignores its index and always names Palavra, so expanding it over the indices 0, 1, 2 yields a
// prototype with three word parameters.
template <std::size_t>
using Slot = Palavra;

template <std::size_t... I>
std::int32_t ChamaTipado(FARPROC f, const Palavra* a, std::index_sequence<I...>) {
    using Ponteiro = std::int32_t(__stdcall*)(Slot<I>...);
    // Through void(*)(void), the one function type any other converts to.
    auto p = reinterpret_cast<Ponteiro>(reinterpret_cast<void (*)(void)>(f));
    // Expands to p(a[0], a[1], ...), one stack word for each index; with no indices it becomes
    // p().
    return p(a[I]...);
}

// N has to be a compile-time constant because the function type fixes how many bytes are pushed.
// That is why the run-time count goes through a switch.
template <std::size_t N>
std::int32_t Chama(FARPROC f, const Palavra* a) {
    return ChamaTipado(f, a, std::make_index_sequence<N>{});
}

// The stack pointer read right before and right after the call: a callee
// that pops a different number of bytes than the stdcall prototype pushed
// leaves them apart. The frame pointer keeps this frame usable if so.
__attribute__((noinline, optimize("no-omit-frame-pointer"))) std::int32_t
ChamaMedindo(FARPROC f, const Palavra* a, std::size_t n) {
    Palavra x, y;
    std::int32_t r = 0;
    // Names the 32-bit register esp, so this program builds only for 32-bit x86.
    __asm__ volatile("movl %%esp, %0" : "=r"(x));
    espAntes = x;
    // With three arguments 12 bytes are pushed and the callee must pop 12. One that pops only 8
    // leaves esp 4 lower than before, and the two readings differ.
    switch (n) {
        case 0: r = Chama<0>(f, a); break;
        case 1: r = Chama<1>(f, a); break;
        case 2: r = Chama<2>(f, a); break;
        case 3: r = Chama<3>(f, a); break;
        case 4: r = Chama<4>(f, a); break;
        case 5: r = Chama<5>(f, a); break;
        case 6: r = Chama<6>(f, a); break;
        case 7: r = Chama<7>(f, a); break;
        case 8: r = Chama<8>(f, a); break;
        case 9: r = Chama<9>(f, a); break;
        case 10: r = Chama<10>(f, a); break;
        case 11: r = Chama<11>(f, a); break;
        case 12: r = Chama<12>(f, a); break;
        case 13: r = Chama<13>(f, a); break;
        case 14: r = Chama<14>(f, a); break;
        // LeArgumentos refuses more than 14 arguments, so this is not reached from a script; no
        // call would be made and r would stay 0.
        default: break;
    }
    __asm__ volatile("movl %%esp, %0" : "=r"(y));
    espDepois = y;
    return r;
}

using escapes::ValorHex;

// Reads a quoted text starting at s[i] == '"'; i ends after the closing quote.
bool LeAspas(const std::string& s, std::size_t& i, std::string& saida, std::string& erro) {
    // Steps over the opening quote, which the caller has already checked.
    ++i;
    saida.clear();
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') return true;
        if (c != '\\') {
            saida += c;
            continue;
        }
        // A backslash as the last character has nothing to escape and ends as a missing closing
        // quote.
        if (i >= s.size()) break;
        char e = s[i++];
        switch (e) {
            case '"': saida += '"'; break;
            case '\\': saida += '\\'; break;
            case 'n': saida += '\n'; break;
            case 'r': saida += '\r'; break;
            case 't': saida += '\t'; break;
            // Stores a real zero byte. The string keeps what follows it, but a callee that reads a
            // C string stops there.
            case '0': saida += '\0'; break;
            case 'x': {
                // Takes exactly two digits, each checked against the end of the line: \x41 gives 4
                // * 16 + 1 = 65, the letter A, and \x414 gives A followed by the character 4.
                int a = i < s.size() ? ValorHex(s[i]) : -1;
                int b = i + 1 < s.size() ? ValorHex(s[i + 1]) : -1;
                if (a < 0 || b < 0) {
                    erro = "escape \\x sem dois digitos hexadecimais";
                    return false;
                }
                saida += static_cast<char>(a * 16 + b);
                i += 2;
                break;
            }
            default:
                erro = std::string("escape desconhecido \\") + e;
                return false;
        }
    }
    erro = "texto sem aspas de fecho";
    return false;
}

enum class TipoArg { Texto, Nulo, Inteiro, PonteiroInteiro, Buffer };

// texto holds the quoted text or a buffer's initial content; valor holds the number or the
// starting value behind an &i. tipo has no default, so each branch of LeArgumentos sets it before
// the argument is stored.
struct Argumento {
    TipoArg tipo;
    std::string texto;
    std::int32_t valor = 0;
};

// One script line's arguments, after the export name.
bool LeArgumentos(const std::string& s, std::size_t i, std::vector<Argumento>& args,
                  std::string& erro) {
    for (;;) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        // The only successful way out, also taken when the call has no arguments.
        if (i >= s.size()) return true;
        Argumento a;
        if (s[i] == '"') {
            a.tipo = TipoArg::Texto;
            if (!LeAspas(s, i, a.texto, erro)) return false;
        } else {
            // For &b="a b" this end falls at the blank inside the quotes. The cut token then
            // serves only to recognise the prefix, and LeAspas finds the true end.
            std::size_t fim = s.find_first_of(" \t", i);
            if (fim == std::string::npos) fim = s.size();
            std::string t = s.substr(i, fim - i);
            if (t == "NULL") {
                a.tipo = TipoArg::Nulo;
                i = fim;
            } else if (t.compare(0, 2, "&i") == 0) {
                a.tipo = TipoArg::PonteiroInteiro;
                // A bare &i keeps the default starting value 0.
                if (t.size() > 2) {
                    if (t[2] != '=') {
                        erro = "argumento invalido: " + t;
                        return false;
                    }
                    a.valor = static_cast<std::int32_t>(std::strtol(t.c_str() + 3, nullptr, 10));
                }
                i = fim;
            } else if (t.compare(0, 2, "&b") == 0) {
                a.tipo = TipoArg::Buffer;
                if (t.size() > 2) {
                    if (t[2] != '=') {
                        erro = "argumento invalido: " + t;
                        return false;
                    }
                    // Moves past the three characters &b= to the start of the text.
                    i += 3;
                    if (i < s.size() && s[i] == '"') {
                        if (!LeAspas(s, i, a.texto, erro)) return false;
                    } else {
                        a.texto = s.substr(i, fim - i);
                        i = fim;
                    }
                    // 4096 bytes are refused too, since they would leave no zero at the end.
                    if (a.texto.size() >= kTamanhoBuffer) {
                        erro = "texto inicial maior que o buffer";
                        return false;
                    }
                } else {
                    i = fim;
                }
            } else {
                char* resto = nullptr;
                // The base is chosen here, so a leading zero does not mean octal: 010 is ten and
                // 0x1F is 31. The 64-bit parse lets 0xFFFFFFFF through, where a 32-bit long would
                // stop at 2147483647.
                long long v = (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
                                  ? std::strtoll(t.c_str() + 2, &resto, 16)
                                  : std::strtoll(t.c_str(), &resto, 10);
                // resto marks where the number ended; anything left over, as in 12a, refuses the
                // argument.
                if (t.empty() || (resto && *resto != '\0')) {
                    erro = "argumento invalido: " + t;
                    return false;
                }
                a.tipo = TipoArg::Inteiro;
                // Keeps the low 32 bits, so 0xFFFFFFFF reaches the callee as -1.
                a.valor = static_cast<std::int32_t>(v);
                i = fim;
            }
        }
        args.push_back(std::move(a));
        // Checked after the push, so the fifteenth argument is the one refused, before Chamada
        // fills its 14 slots.
        if (args.size() > kMaxArgs) {
            erro = "mais de 14 argumentos";
            return false;
        }
    }
}

// Flushes after each line, so what was printed before a call that crashes the process is not lost
// in the buffer.
void Imprime(const std::string& linha) {
    std::fwrite(linha.data(), 1, linha.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Owns the module handle and holds at most one load of the DLL. main feeds it one script line at a
// time; Chamada parses the line, builds the stack words, runs the export through ChamaMedindo and
// prints the result. Copying is off because two owners would free the same handle twice.
class Hospede {
public:
    explicit Hospede(std::string dll) : dll_(std::move(dll)) {}
    ~Hospede() {
        if (modulo_) FreeLibrary(modulo_);
    }
    Hospede(const Hospede&) = delete;
    Hospede& operator=(const Hospede&) = delete;

    bool Carrega() {
        // Loading twice takes no second reference, so a single unload is enough to release this
        // host's hold on the DLL.
        if (modulo_) return true;
        modulo_ = LoadLibraryA(dll_.c_str());
        if (!modulo_) {
            Imprime("ERRO: LoadLibraryA(\"" + dll_ + "\") falhou, codigo " +
                    std::to_string(GetLastError()));
            return false;
        }
        return true;
    }

    void Descarrega() {
        if (modulo_) FreeLibrary(modulo_);
        // Cleared so that a later call is reported as made without the DLL, and the destructor
        // does not free the handle again.
        modulo_ = nullptr;
    }

    // Returns false when the line could not be run.
    bool Chamada(const std::string& linha, std::size_t inicio) {
        std::size_t fim = linha.find_first_of(" \t", inicio);
        if (fim == std::string::npos) fim = linha.size();
        const std::string nome = linha.substr(inicio, fim - inicio);
        std::vector<Argumento> args;
        std::string erro;
        if (nome.empty() || !LeArgumentos(linha, fim, args, erro)) {
            Imprime("ERRO: linha invalida (" + erro + "): " + linha);
            return false;
        }
        if (!modulo_) {
            Imprime("ERRO: " + nome + " chamada sem a DLL carregada");
            return false;
        }
        // Looked up anew for each call, so no pointer is kept across an unload and a new load,
        // which may place the DLL elsewhere.
        FARPROC f = GetProcAddress(modulo_, nome.c_str());
        if (!f) {
            Imprime("ERRO: GetProcAddress(\"" + nome + "\") falhou, codigo " +
                    std::to_string(GetLastError()));
            return false;
        }

        // Storage that lives across the call.
        std::deque<std::int32_t> inteiros;
        // Growing this vector moves only the owning pointers; the arrays stay where they are, so
        // addresses already in slots remain good.
        std::vector<std::unique_ptr<unsigned char[]>> buffers;
        Palavra slots[kMaxArgs] = {};
        for (std::size_t k = 0; k < args.size(); ++k) {
            // A reference, not a copy: the slot of a text points into this very string, which must
            // outlive the call.
            Argumento& a = args[k];
            switch (a.tipo) {
                case TipoArg::Texto:
                    slots[k] = reinterpret_cast<Palavra>(a.texto.c_str());
                    break;
                case TipoArg::Nulo: slots[k] = 0; break;
                case TipoArg::Inteiro: slots[k] = static_cast<Palavra>(a.valor); break;
                case TipoArg::PonteiroInteiro:
                    // A deque keeps its elements in place on push_back. In a vector, a second &i
                    // could move the first and leave its slot pointing at freed memory.
                    inteiros.push_back(a.valor);
                    slots[k] = reinterpret_cast<Palavra>(&inteiros.back());
                    break;
                case TipoArg::Buffer: {
                    // make_unique zeroes the array, so an initial text is already terminated.
                    auto b = std::make_unique<unsigned char[]>(kTamanhoBuffer + kGuarda);
                    std::memset(b.get() + kTamanhoBuffer, kByteGuarda, kGuarda);
                    std::memcpy(b.get(), a.texto.data(), a.texto.size());
                    slots[k] = reinterpret_cast<Palavra>(b.get());
                    buffers.push_back(std::move(b));
                    break;
                }
            }
        }

        std::int32_t r = ChamaMedindo(f, slots, args.size());
        // Read before anything else can call ChamaMedindo and replace the two values.
        bool espOk = espAntes == espDepois;

        std::string saida = nome + " -> " + std::to_string(r);
        bool guardaOk = true;
        // Walk the two stores in the order they were filled. For the arguments 7 &b &i &b, the
        // buffers are 0 and 1 and the integer is 0; the plain 7 has no entry in either.
        std::size_t ni = 0, nb = 0;
        for (const Argumento& a : args) {
            if (a.tipo == TipoArg::PonteiroInteiro) {
                saida += " i=" + std::to_string(inteiros[ni++]);
            } else if (a.tipo == TipoArg::Buffer) {
                const unsigned char* b = buffers[nb++].get();
                // The scan stops at the buffer's end, so a callee that wrote no zero gets 4096
                // bytes printed and the guard bytes stay out of the text.
                std::size_t n = 0;
                while (n < kTamanhoBuffer && b[n] != 0) ++n;
                saida += " b=" + escapes::EntreAspas(
                                     std::string(reinterpret_cast<const char*>(b), n));
                for (std::size_t g = 0; g < kGuarda; ++g)
                    if (b[kTamanhoBuffer + g] != kByteGuarda) guardaOk = false;
            }
        }
        saida += espOk ? " esp=ok" : " esp=BAD";
        // Appears only when a guard byte changed, so a normal result line carries no guarda field.
        if (!guardaOk) saida += " guarda=BAD";
        Imprime(saida);
        return espOk && guardaOk;
    }

private:
    std::string dll_;
    // Null means not loaded; Carrega, Descarrega and Chamada all decide by it.
    HMODULE modulo_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    // Binary mode keeps the C runtime from adding a CR to each line end.
    _setmode(_fileno(stdout), _O_BINARY);
    // Exit code 2 marks a bad command line or a script that cannot be opened, apart from the 1 of
    // a failed run.
    if (argc != 3) {
        Imprime("uso: hospede.exe <dll> <script>");
        return 2;
    }
    std::ifstream script(argv[2], std::ios::binary);
    if (!script) {
        Imprime(std::string("ERRO: nao consegui abrir o script ") + argv[2]);
        return 2;
    }
    Hospede h(argv[1]);
    // The DLL is loaded before the first script line, so a script needs load only after an unload.
    if (!h.Carrega()) return 1;

    // A failed line is counted and the script goes on; the count decides the exit code at the end.
    int falhas = 0;
    std::string linha;
    while (std::getline(script, linha)) {
        // The script is opened in binary, so the CR of a CRLF line end is still there and would
        // otherwise join the last argument.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        std::size_t i = linha.find_first_not_of(" \t");
        // A # counts as a comment only as the first character after the blanks; later in a line it
        // is ordinary text.
        if (i == std::string::npos || linha[i] == '#') continue;
        std::size_t fim = linha.find_first_of(" \t", i);
        if (fim == std::string::npos) fim = linha.size();
        const std::string cmd = linha.substr(i, fim - i);
        std::size_t resto = linha.find_first_not_of(" \t", fim);
        // With nothing after the command, resto is the line's length: substr gives an empty text
        // and c_str() + resto points at the closing zero.
        if (resto == std::string::npos) resto = linha.size();

        if (cmd == "call") {
            if (!h.Chamada(linha, resto)) ++falhas;
        } else if (cmd == "sleep") {
            Sleep(static_cast<DWORD>(std::strtoul(linha.c_str() + resto, nullptr, 10)));
        } else if (cmd == "echo") {
            Imprime(linha.substr(resto));
        } else if (cmd == "touch") {
            // The name is the whole rest of the line, blanks included. A file that already exists
            // is emptied.
            HANDLE f = CreateFileA(linha.c_str() + resto, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
            if (f == INVALID_HANDLE_VALUE) ++falhas;
            else CloseHandle(f);
        } else if (cmd == "wait") {
            const ULONGLONG limite = GetTickCount64() + 60000;
            while (GetFileAttributesA(linha.c_str() + resto) == INVALID_FILE_ATTRIBUTES) {
                // Giving up counts as one failure but does not stop the script; the lines after it
                // still run.
                if (GetTickCount64() > limite) {
                    Imprime("ERRO: nunca apareceu: " + linha.substr(resto));
                    ++falhas;
                    break;
                }
                Sleep(10);
            }
        } else if (cmd == "cpu") {
            FILETIME criado, fim, nucleo, usuario;
            GetProcessTimes(GetCurrentProcess(), &criado, &fim, &nucleo, &usuario);
            auto ms = [](const FILETIME& t) {
                // A FILETIME counts units of 100 ns, so 10000 of them make a millisecond: 156250
                // gives 15, the rest cut off. Kernel and user time are each cut before they are
                // added.
                return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000;
            };
            Imprime("cpu " + std::to_string(ms(nucleo) + ms(usuario)));
        } else if (cmd == "unload") {
            h.Descarrega();
        } else if (cmd == "load") {
            // Unlike other failures this ends the script at once, since the calls after it could
            // not run.
            if (!h.Carrega()) return 1;
        } else {
            Imprime("ERRO: comando desconhecido: " + linha);
            ++falhas;
        }
    }
    return falhas == 0 ? 0 : 1;
}
