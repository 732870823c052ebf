// Serial devices through the communications functions of kernel32.
#include <map>
#include <vector>

#include "platform/win32/interno.h"

namespace plat {

namespace {

using win32::Trava;

// Device name of each open handle, for the CTS stand-in and the record of
// the settings written.
SRWLOCK travaNomes = SRWLOCK_INIT;
std::map<Handle, std::string> nomes;

HANDLE H(Handle h) { return reinterpret_cast<HANDLE>(h); }

std::string NomeDe(Handle h) {
    Trava t(travaNomes);
    auto it = nomes.find(h);
    return it == nomes.end() ? std::string() : it->second;
}

bool Aberto(Handle h) {
    Trava t(travaNomes);
    return nomes.count(h) != 0;
}

char ParidadeDe(BYTE p) {
    switch (p) {
        case ODDPARITY: return 'o';
        case EVENPARITY: return 'e';
        case MARKPARITY: return 'm';
        case SPACEPARITY: return 's';
        default: return 'n';
    }
}

BYTE ParidadePara(char p) {
    switch (p) {
        case 'o': return ODDPARITY;
        case 'e': return EVENPARITY;
        case 'm': return MARKPARITY;
        case 's': return SPACEPARITY;
        default: return NOPARITY;
    }
}

void DcbParaEstado(const DCB& d, EstadoLinha& e) {
    e.baud = d.BaudRate;
    e.paridade = ParidadeDe(d.Parity);
    e.bitsDados = d.ByteSize;
    e.bitsParada = d.StopBits == TWOSTOPBITS ? 2 : d.StopBits == ONE5STOPBITS ? 15 : 1;
    e.binario = d.fBinary != 0;
    e.checaParidade = d.fParity != 0;
    e.ctsSaida = d.fOutxCtsFlow != 0;
    e.dsrSaida = d.fOutxDsrFlow != 0;
    e.controleDtr = static_cast<int>(d.fDtrControl);
    e.sensivelDsr = d.fDsrSensitivity != 0;
    e.continuaXoff = d.fTXContinueOnXoff != 0;
    e.xonXoffSaida = d.fOutX != 0;
    e.xonXoffEntrada = d.fInX != 0;
    e.trocaErro = d.fErrorChar != 0;
    e.descartaNulos = d.fNull != 0;
    e.controleRts = static_cast<int>(d.fRtsControl);
    e.abortaErro = d.fAbortOnError != 0;
}

// Overlays the portable fields on a DCB; the members the image does not
// carry (XON/XOFF characters and limits) keep what the DCB had.
void EstadoParaDcb(const EstadoLinha& e, DCB& d) {
    d.DCBlength = sizeof(DCB);
    d.BaudRate = e.baud;
    d.Parity = ParidadePara(e.paridade);
    d.ByteSize = static_cast<BYTE>(e.bitsDados);
    d.StopBits = e.bitsParada == 2 ? TWOSTOPBITS : e.bitsParada == 15 ? ONE5STOPBITS : ONESTOPBIT;
    d.fBinary = e.binario;
    d.fParity = e.checaParidade;
    d.fOutxCtsFlow = e.ctsSaida;
    d.fOutxDsrFlow = e.dsrSaida;
    d.fDtrControl = static_cast<DWORD>(e.controleDtr) & 3u;
    d.fDsrSensitivity = e.sensivelDsr;
    d.fTXContinueOnXoff = e.continuaXoff;
    d.fOutX = e.xonXoffSaida;
    d.fInX = e.xonXoffEntrada;
    d.fErrorChar = e.trocaErro;
    d.fNull = e.descartaNulos;
    d.fRtsControl = static_cast<DWORD>(e.controleRts) & 3u;
    d.fAbortOnError = e.abortaErro;
}

DCB DcbVazio() {
    DCB d;
    ZeroMemory(&d, sizeof d);
    d.DCBlength = sizeof(DCB);
    d.XonChar = 0x11;
    d.XoffChar = 0x13;
    return d;
}

}  // namespace

Handle SerialAbre(const std::string& nomeDispositivo) {
    HANDLE h = win32::AbreArquivoGated(nomeDispositivo.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                       OPEN_EXISTING, teste::Chamada::AbreSerial);
    if (h == INVALID_HANDLE_VALUE || h == nullptr) return HandleInvalido;
    Handle r = reinterpret_cast<Handle>(h);
    Trava t(travaNomes);
    nomes[r] = nomeDispositivo;
    return r;
}

void SerialFecha(Handle h) {
    if (h == HandleInvalido) return;
    {
        Trava t(travaNomes);
        if (nomes.erase(h) == 0) return;  // not ours, or closed already
    }
    CloseHandle(H(h));
}

bool SerialFilas(Handle h, std::uint32_t entrada, std::uint32_t saida) {
    if (!Aberto(h)) return false;
    win32::GuardaFilas(NomeDe(h), entrada, saida);
    return SetupComm(H(h), entrada, saida) != FALSE;
}

bool SerialLeEstado(Handle h, EstadoLinha& estado) {
    if (!Aberto(h)) return false;
    DCB d = DcbVazio();
    if (!GetCommState(H(h), &d)) return false;
    DcbParaEstado(d, estado);
    return true;
}

bool SerialAplicaModo(const std::string& modo, EstadoLinha& estado) {
    if (modo.empty()) return false;
    DCB d = DcbVazio();
    EstadoParaDcb(estado, d);
    if (!BuildCommDCBA(modo.c_str(), &d)) return false;
    DcbParaEstado(d, estado);
    return true;
}

bool SerialGravaEstado(Handle h, const EstadoLinha& estado) {
    if (!Aberto(h)) return false;
    win32::GuardaEstado(NomeDe(h), estado);
    DCB d = DcbVazio();
    if (!GetCommState(H(h), &d)) d = DcbVazio();
    EstadoParaDcb(estado, d);
    return SetCommState(H(h), &d) != FALSE;
}

bool SerialDefineTempos(Handle h, const TemposSerial& tempos) {
    if (!Aberto(h)) return false;
    win32::GuardaTempos(NomeDe(h), tempos);
    COMMTIMEOUTS c;
    c.ReadIntervalTimeout = tempos.intervaloLeitura;
    c.ReadTotalTimeoutMultiplier = tempos.multiplicadorLeitura;
    c.ReadTotalTimeoutConstant = tempos.constanteLeitura;
    c.WriteTotalTimeoutMultiplier = tempos.multiplicadorEscrita;
    c.WriteTotalTimeoutConstant = tempos.constanteEscrita;
    return SetCommTimeouts(H(h), &c) != FALSE;
}

bool SerialLeCTS(Handle h, bool& cts) {
    if (!Aberto(h)) return false;
    bool resultado = false;
    if (win32::CTSDoTeste(NomeDe(h), cts, resultado)) return resultado;
    DWORD estado = 0;
    if (!GetCommModemStatus(H(h), &estado)) return false;
    cts = (estado & MS_CTS_ON) != 0;
    return true;
}

std::string SerialLe(Handle h, std::size_t maximo) {
    std::string r;
    if (maximo == 0 || !Aberto(h)) return r;
    if (maximo > 0x10000) maximo = 0x10000;
    // A read returns when all it asked for has come or its time-out has run
    // out: so it asks for what the driver already holds, or for one byte
    // when nothing has come, and an answer is taken as soon as it is there.
    // A silent device still blocks the read for its whole time-out.
    DWORD pedido = 1;
    DWORD erros = 0;
    COMSTAT fila;
    if (!ClearCommError(H(h), &erros, &fila))
        pedido = static_cast<DWORD>(maximo);  // no queue to ask: as the set-up has it
    else if (fila.cbInQue > 0)
        pedido = fila.cbInQue < maximo ? fila.cbInQue : static_cast<DWORD>(maximo);
    std::vector<char> buf(pedido);
    const std::int64_t inicio = win32::MonotonicoRealMs();
    DWORD lidos = 0;
    BOOL ok = win32::LeGated(H(h), buf.data(), pedido, &lidos, teste::Chamada::LeSerial);
    if (ok && lidos > 0) {
        if (lidos > pedido) lidos = pedido;
        r.assign(buf.data(), lidos);
        return r;
    }
    // Nothing came: a read that failed at once must not let a wait loop
    // spin a core, and the fake clock moves on.
    if (win32::MonotonicoRealMs() - inicio < 1) Sleep(1);
    win32::RelogioFalsoLeituraVazia();
    return r;
}

long SerialEscreve(Handle h, const char* dados, std::size_t n) {
    if (!Aberto(h)) return -1;
    if (n > 0x7FFFFFFF) n = 0x7FFFFFFF;
    DWORD escritos = 0;
    if (!win32::EscreveGated(H(h), dados, static_cast<DWORD>(n), &escritos,
                             teste::Chamada::EscreveSerial))
        return -1;
    return static_cast<long>(escritos);
}

void SerialDescartaEntrada(Handle h) {
    if (!Aberto(h)) return;
    PurgeComm(H(h), PURGE_RXCLEAR);
}

}  // namespace plat
