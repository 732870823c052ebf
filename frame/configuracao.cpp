/*
 * Turns MAVRO.INI into the process's settings and keeps the file in step with them.
 * IniciaConfiguracao resets the records, finds the file and has AplicaChavesCarga walk kChaves in
 * order: each row that applies parses its text, stores the result in Configuracao() or the port
 * slots, and returns the text that may go back to the file. ArquivoIni reads the file once per
 * object and answers from that snapshot. After a load that could not read the file,
 * ConfiguracaoDisponivel tries again during later calls. The state lives in function statics, so
 * all callers share it.
 */
#include "frame/configuracao.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/modelos.h"
#include "frame/perene.h"
#include "frame/porta.h"
#include "platform/comum/texto_ini.h"
#include "platform/platform.h"

namespace mavro {

namespace {

// v is returned only when the conversion accepts the text, so a partly converted number never gets
// out.
int NumeroOu(const std::string& texto, int padrao) {
    int v = 0;
    return TextoParaInteiro(texto, v) ? v : padrao;
}

const char* UmZero(bool ligado) { return ligado ? "1" : "0"; }

}  // namespace

// Reads at the first need and once per object. The mark is set before the read, so a failed read
// is remembered too: trying again takes a new ArquivoIni, as ConfiguracaoDisponivel makes.
void ArquivoIni::Carrega() const {
    if (carregado_) return;
    carregado_ = true;
    ilegivel_ = plat::LeTextoIni(caminho_, texto_) == plat::LeituraIni::Ilegivel;
}

bool ArquivoIni::Lido() const {
    Carrega();
    return !ilegivel_;
}

// Searches the snapshot, not the disk. What another process writes after the first read is not
// seen through this object.
std::string ArquivoIni::Le(const std::string& secao, const std::string& chave,
                           const std::string& padrao) const {
    Carrega();
    return plat::comum::AchaValorIni(texto_, secao, chave, padrao).lido;
}

std::string ArquivoIni::Le(ChaveChamada chave) const {
    const LinhaChaveChamada& k = LinhaChave(chave);
    // A row no call reads has a null default, and building a std::string from a null pointer is
    // undefined, so it becomes "".
    return Le(k.secao, k.chave, k.padrao ? k.padrao : "");
}

// Goes through the list form, so a single key gets the same refusal of an unreadable file and the
// same handling of line breaks.
bool ArquivoIni::Grava(const std::string& secao, const std::string& chave,
                       const std::string& valor) const {
    return GravaVarias({{secao, chave, valor}});
}

// Takes the list by value because it edits the texts. The order matters: refuse, replace line
// breaks, write the disk, then update the snapshot. An object that has read nothing yet goes
// straight to the write and has no snapshot to update.
bool ArquivoIni::GravaVarias(std::vector<plat::ValorIniGravado> valores) const {
    // What was read from a file we could not read is a default: it never
    // goes over the host's setting.
    if (carregado_ && ilegivel_) return false;
    for (plat::ValorIniGravado& v : valores) {
        // A line break inside a value would end its line in the file, and the rest would be read
        // later as a line of its own.
        std::replace(v.valor.begin(), v.valor.end(), '\r', ' ');
        std::replace(v.valor.begin(), v.valor.end(), '\n', ' ');
    }
    // A failed write returns before the snapshot is touched, so memory does not show a value the
    // file lacks. In the update below each key is searched for again, because the value put in
    // before it may have moved the text.
    if (!plat::IniGravaVarias(caminho_, valores)) return false;
    // The snapshot follows, so a later read of a key sees the new value.
    if (carregado_)
        for (const plat::ValorIniGravado& v : valores)
            texto_ = plat::comum::ComValorIni(texto_, plat::comum::AchaValorIni(texto_, v.secao, v.chave, ""), v.valor);
    return true;
}

namespace {

// The header is expanded here into one initializer per row, the section and key names being turned
// into text by the # operator. Adding, removing or moving a row there changes the indexes
// LinhaChave uses.
const LinhaChaveChamada kChavesChamada[] = {
#define MV_CHAVE(secao, chave, padrao, faz, lida, gravada) {#secao, #chave, padrao, faz, lida, gravada},
#include "frame/chaves_chamada.h"
#undef MV_CHAVE
};

}  // namespace

// The enumerator is the row number, so ChaveChamada has to list the keys in the order of the
// table. There is no range check.
const LinhaChaveChamada& LinhaChave(ChaveChamada chave) { return kChavesChamada[static_cast<std::size_t>(chave)]; }

// Hands out the static table itself, with its length in n; the caller does not own it.
const LinhaChaveChamada* ChavesChamada(std::size_t& n) {
    n = sizeof kChavesChamada / sizeof kChavesChamada[0];
    return kChavesChamada;
}

ConfiguracaoCarga& Configuracao() {
    // Built on first use (the loader may run the start-up before this file's
    // static objects are constructed) and never destroyed (perene.h).
    static Perene<ConfiguracaoCarga> instancia;
    return instancia.valor;
}

namespace {

// What one host call has found out about the file. There is one record for the process, not one
// per thread, and nested calls share it through the counter.
struct Localizacao {
    int chamadas = 0;  // ArquivoIniDaChamada alive
    std::string caminho;  // found in this call; "" not yet
    bool releu = false;  // this call tried the settings again
};

Localizacao& LocalizacaoAtual() {
    static Localizacao l;
    return l;
}

// The settings of the last load are known (the file was read, or missing);
// false only after a load that could not read it.
bool& Lida() {
    // Starts true, so before the first load ConfiguracaoDisponivel answers at once and reads
    // nothing.
    static bool lida = true;
    return lida;
}

// The first folder that holds the file wins: the program's, then the system folder, then the
// Windows folder. When none has it, the path in the program's folder is returned although no file
// is there. PastaPrograma is joined without a backslash, the other two with one.
std::string ProcuraArquivoIni() {
    const std::string nome = "MAVRO.INI";
    const std::string candidatos[] = {
        plat::PastaPrograma() + nome,
        plat::PastaSistemaWindows() + "\\" + nome,
        plat::PastaWindows() + "\\" + nome,
    };
    for (const std::string& c : candidatos)
        if (plat::ArquivoExiste(c)) return c;
    return candidatos[0];
}

}  // namespace

ArquivoIniDaChamada::ArquivoIniDaChamada() { ++LocalizacaoAtual().chamadas; }

// Just the outermost object clears the record. An inner one that did so would make the rest of the
// same host call search again and would allow a second retry of an unreadable file.
ArquivoIniDaChamada::~ArquivoIniDaChamada() {
    Localizacao& l = LocalizacaoAtual();
    if (--l.chamadas == 0) {
        l.caminho.clear();
        l.releu = false;
    }
}

// Within a host call the first answer is kept, so its reads and writes use one file even if
// another appears meanwhile. Outside a call nothing would clear a stored path, so each request
// searches anew.
std::string LocalizaArquivoIni() {
    Localizacao& l = LocalizacaoAtual();
    if (l.chamadas == 0) return ProcuraArquivoIni();
    if (l.caminho.empty()) l.caminho = ProcuraArquivoIni();
    return l.caminho;
}

// Changes the file alone. The matching field of Configuracao() stays as it is, so a caller that
// needs the new value in memory sets it too. The temporary ArquivoIni has read nothing, so the
// refusal for an unreadable snapshot does not come into play here.
bool GravaChaveIni(ChaveChamada chave, const std::string& valor) {
    const LinhaChaveChamada& k = LinhaChave(chave);
    return ArquivoIni(LocalizaArquivoIni()).Grava(k.secao, k.chave, valor);
}

void SelecionaModelo(const std::string& modeloImp, std::uint8_t& modelo, std::int32_t& subModelo) {
    const ModeloImp& m = ModeloDoTexto(modeloImp);
    modelo = m.ModeloImpressora;
    subModelo = m.SubModelo;
}

namespace {

ConfiguracaoCarga& C() { return Configuracao(); }
// The load fills slot 1 alone; slot 2 gets no name or speed from the file.
SlotPorta& Slot1() { return Portas().slot[1]; }

// Memory and file differ on purpose of the return value: "D:\ECF" is stored as "D:\ECF\" but
// returned, and written back, as "D:\ECF". An empty text likewise stays empty in the file.
std::string Path(const std::string& lido) {
    // An empty value would leave no folder at all: it counts as the default.
    std::string p = lido.empty() ? std::string("C:\\") : lido;
    if (p.back() != '\\') p += '\\';
    C().Path = p;
    return lido;
}

bool Sempre(const ConfiguracaoCarga&) { return true; }
// These conditions read the model that the first row, ModeloImp, has stored, so that row has to
// stay first. For a given model exactly one of Paralela, Serial5 and SerialOutras holds, which
// lets Porta and BAUD have several rows with their own defaults. When the port keys alone are read
// again, ModeloImp is skipped and the model already in memory decides.
bool Paralela(const ConfiguracaoCarga& c) { return c.ModeloImpressora == 4; }
bool NaoParalela(const ConfiguracaoCarga& c) { return c.ModeloImpressora != 4; }
bool Serial5(const ConfiguracaoCarga& c) { return c.ModeloImpressora == 5; }
bool SerialOutras(const ConfiguracaoCarga& c) { return c.ModeloImpressora != 4 && c.ModeloImpressora != 5; }
bool ComCorte(const ConfiguracaoCarga& c) { return ModeloKOV(c.SubModelo).corte; }

// The start-up's keys, in load order. Each write-back goes to the file at its
// row; the keys read between two write-backs are never written back, so the
// file ends byte for byte as the order of the load's description leaves it.
const ChaveCarga kChaves[] = {
    {"Sistema", "ModeloImp", "MAVRO_KOV",
     "The printer. MAVRO_KOV, MAVRO_TR4100KV (paper cutter, cheques, authentication, barcodes) and MAVRO_R7 (paper "
     "cutter) speak the command language; MAVRO_610 and MAVRO_720 are the numeric-code printers; MAVRO_TOSK_LPT and "
     "MAVRO_TOSK_SERIAL the receipt printer on the parallel port or a serial port.",
     nullptr,
     "exact, case-sensitive: MAVRO_720, MAVRO_610, MAVRO_R7, MAVRO_TOSK_LPT, MAVRO_TOSK_SERIAL, MAVRO_TR4100KV; "
     "anything else the default family",
     "ModeloImpressora, SubModelo", "the text as read", false, Sempre,
     [](const std::string& v) {
         // Sets the two fields the later conditions depend on. The text goes back unchanged, so an
         // unknown name stays in the file while the default family is used.
         SelecionaModelo(v, C().ModeloImpressora, C().SubModelo);
         return v;
     }},
    {"Sistema", "Homologar", "0",
     "The log: anything but \"0\" appends every exchange to LOG.DAT and HOMOL.DAT in the process's current folder.",
     nullptr, "on unless exactly \"0\"", "Homologar", nullptr, false, Sempre,
     [](const std::string& v) {
         // A comparison of texts, not of numbers: "00" or an empty text turns the log on.
         C().Homologar = v != "0";
         return v;
     }},
    {"Sistema", "DEBUGGER", "0",
     "The test mode of the RFD converters: a fixed tax table, no printer reads, message boxes. Never in production.",
     nullptr, "on unless exactly \"0\"", "DEBUGGER", nullptr, false, Sempre,
     [](const std::string& v) {
         C().DEBUGGER = v != "0";
         return v;
     }},
    {"Sistema", "Porta", "LPT1",
     "The printer's port. On Linux COMn is the link comn in the dosdevices folder, else /dev/ttyS(n-1).",
     "MAVRO_TOSK_LPT",
     "LPT and one digit; 3 or 5 characters, no \"LPT\" first, or no digit after it: LPT1", "NomePorta[1]",
     "the normalised port", true, Paralela,
     [](const std::string& v) {
         // File and memory get the same normalised name here, unlike the serial row below, which
         // adds a device prefix in memory.
         const std::string porta = NormalizaPortaLPT(v);
         Slot1().NomePorta = porta;
         return porta;
     }},
    {"Sistema", "Endereco", "378",
     "The parallel port's data register (378, 278, 3BC); status and control are the two after it.",
     "MAVRO_TOSK_LPT", "hexadecimal; 378 when it is not",
     "PortaLPTDados, PortaLPTStatus, PortaLPTControle", nullptr, true, Paralela,
     [](const std::string& v) {
         // With 378 the data register is hexadecimal 378, status 379 and control 37A.
         EstadoPortas& p = Portas();
         p.PortaLPTDados = EnderecoLPT(v);
         p.PortaLPTStatus = p.PortaLPTDados + 1;
         p.PortaLPTControle = p.PortaLPTDados + 2;
         // The parallel port has no speed.
         Slot1().BaudPorta.clear();
         return v;
     }},
    {"Sistema", "Porta", "COM1",
     nullptr, "every family but MAVRO_TOSK_LPT",
     "COM and the number of characters 4 and 5 (1 when they are not one)", "NomePorta[1]", "COM and the number",
     true, NaoParalela,
     [](const std::string& v) {
         const std::string n = std::to_string(NumeroPorta(v));
         Slot1().NomePorta = "\\\\.\\COM" + n;
         return "COM" + n;
     }},
    {"Sistema", "BAUD", "9600",
     "The speed of the printer's serial port; the numeric-code printers use 9600 whatever it says.",
     "MAVRO_TOSK_SERIAL", "as read", "BaudPorta[1]", nullptr, true, Serial5,
     [](const std::string& v) {
         Slot1().BaudPorta = NormalizaBaud(5, v);
         return v;
     }},
    {"Sistema", "BAUD", "115200",
     nullptr, "the fiscal families", "9600, 19200, 38400 or 57600; else 115200", "BaudPorta[1]",
     nullptr, true, SerialOutras,
     [](const std::string& v) {
         // The row has no write-back, so a speed that is replaced changes in memory alone and the
         // file keeps the host's text.
         Slot1().BaudPorta = NormalizaBaud(C().ModeloImpressora, v);
         return v;
     }},
    {"Sistema", "Path", "C:\\",
     "The folder of RETORNO.TXT, IMPRESSAO.TXT, LEITMF.TXT and 60M.TXT, and of the exchange files COMANDO.TXT and "
     "STATUS.TXT. On Linux a value starting with \"/\" is a Linux folder.",
     nullptr, "\"\\\" appended when missing; empty counts as \"C:\\\"", "Path",
     "the text as read", true, Sempre, Path},
    {"Sistema", "Path", "C:\\",
     nullptr, nullptr, "read a second time, same rule", "Path", "the text as read", false, Sempre,
     Path},
    {"Sistema", "ConfigRede", "0",
     "1: the command-language printer is spoken to through COMANDO.TXT and STATUS.TXT in the Path folder, not the "
     "serial port.",
     nullptr, "a whole number; 0 when it is not (1: exchange files)", "ConfigRede",
     nullptr, false, Sempre,
     [](const std::string& v) {
         C().ConfigRede = NumeroOu(v, 0);
         return v;
     }},
    {"Sistema", "PathRFD", "",
     "The folder the RFD files are copied to, made when missing.", nullptr,
     "empty: the host program's folder (short form) and \"RFD\\\"; else \"\\\" appended when missing", "PathRFD",
     nullptr, false, Sempre,
     [](const std::string& v) {
         // The folder made up for an empty value is not written back. The key stays empty in the
         // file, and the folder is worked out from the host program again at each load.
         std::string p = v;
         if (p.empty())
             p = plat::CaminhoCurto(plat::PastaPrograma()) + "RFD\\";
         else if (p.back() != '\\')
             p += '\\';
         C().PathRFD = p;
         return v;
     }},
    {"Sistema", "DINHEIRO", "0",
     "The numeric-code printers: the number of the cash payment method; payment method n is sent as n + DINHEIRO - 1.",
     nullptr, "a whole number; 0 when it is not", "DINHEIRO", nullptr, false, Sempre,
     [](const std::string& v) {
         C().DINHEIRO = NumeroOu(v, 0);
         return v;
     }},
    {"Sistema", "HabilitaICMSCupom", "0",
     "On: each coupon's ICMS total is kept in [Flags] (the CupomMania keys) and, with [ECF] UF RJ, printed at its "
     "closing.",
     nullptr, "on only when exactly \"1\"", "HabilitaICMSCupom",
     "\"1\" or \"0\"", false, Sempre,
     [](const std::string& v) -> std::string {
         // Has to run before the UF row, which combines this switch with the state.
         C().HabilitaICMSCupom = v == "1";
         return UmZero(C().HabilitaICMSCupom);
     }},
    {"ECF", "UF", "",
     "The state, two letters: RJ, with HabilitaICMSCupom on, prints the ICMS block at a coupon's closing; the "
     "Sintegra files record it.",
     nullptr, "upper-cased; RJ with HabilitaICMSCupom on turns ImprimeICMSRJ on", "ImprimeICMSRJ",
     nullptr, false, Sempre,
     [](const std::string& v) {
         // Uses the switch the row above has just stored. With the two rows swapped it would see
         // the value from before this load.
         C().ImprimeICMSRJ = Maiusculas(v) == "RJ" && C().HabilitaICMSCupom;
         return v;
     }},
    {"Flags", "CupomManiaTotalImp", "0.00",
     "The library's own: the ICMS total of the last coupon closed, printed in its RJ block.",
     nullptr, "text", "CupomManiaTotalImp", nullptr, false, Sempre,
     [](const std::string& v) {
         C().CupomManiaTotalImp = v;
         return v;
     }},
    {"Sistema", "IdAplicativo", "",
     "The application's name, printed at the closing of every coupon after \"Aplicativo:\"; empty prints nothing.",
     nullptr, "text", "IdAplicativo", nullptr, false, Sempre,
     [](const std::string& v) {
         C().IdAplicativo = v;
         return v;
     }},
    {"Sistema", "TimeOutRedZ", "40",
     "Seconds the answer to a Z reduction or a fiscal-memory reading is waited for.",
     nullptr, "seconds; 40 when not a whole number", "TimeOutRedZ", "the number",
     false, Sempre,
     [](const std::string& v) {
         // The number goes back to the file, so a text such as "abc" is replaced there by "40".
         // This wait has no lower limit, unlike the next one.
         C().TimeOutRedZ = NumeroOu(v, 40);
         return std::to_string(C().TimeOutRedZ);
     }},
    {"Sistema", "TimeOutComandos", "10",
     "Seconds the answer to any other command is waited for (the print image and the CMC7 read wait 40, the detail "
     "tape 60).",
     nullptr, "seconds; 10 when not a whole number; at least 5",
     "TimeOutComandos", "the number", false, Sempre,
     [](const std::string& v) {
         // The floor is applied after the default: "2" gives 5, "abc" gives 10, and the file gets
         // the same number.
         C().TimeOutComandos = std::max(5, NumeroOu(v, 10));
         return std::to_string(C().TimeOutComandos);
     }},
    {"Sistema", "EspacamentoDocumentos", "7",
     "Lines of paper fed after each document.", nullptr, "lines; 7 when not a whole number", "EspacamentoDocumentos",
     "the text as read, or 7", false, Sempre,
     [](const std::string& v) -> std::string {
         // A valid number goes back exactly as typed, so "007" stays "007" in the file while
         // memory holds 7. Any other text is replaced by "7" in both.
         int e = 0;
         if (TextoParaInteiro(v, e)) {
             C().EspacamentoDocumentos = e;
             return v;
         }
         C().EspacamentoDocumentos = 7;
         return "7";
     }},
    {"Sistema", "HabilitaCorte", "0",
     "Anything but 0: the paper is cut after each document.",
     "MAVRO_TR4100KV and MAVRO_R7", "a whole number (0 when not one), as decimal",
     "HabilitaCorte", "that decimal text", false, ComCorte,
     [](const std::string& v) {
         // Kept as text but passed through a number first, so "01" becomes "1" and "abc" becomes
         // "0". For a model without a cutter the row is skipped and the field keeps what it had.
         C().HabilitaCorte = std::to_string(NumeroOu(v, 0));
         return C().HabilitaCorte;
     }},
    {"Sistema", "ChecaCTS", "1",
     "On: before each command-language packet the printer's CTS line is waited for up to 2 s, and without it the call "
     "fails with -1 \"Falha de comunica\xE7\xE3o(CTS)\". A three-wire cable or a USB adapter without CTS needs 0.",
     nullptr, "on when a whole number other than 0", "ChecaCTS", "\"1\" or \"0\"", false,
     Sempre,
     [](const std::string& v) -> std::string {
         // Two defaults meet here: a missing key counts as "1" and is on, while a text that is no
         // number counts as 0 and is off, with "0" written back. CorrigeRelogioZ below follows the
         // same rule.
         C().ChecaCTS = NumeroOu(v, 0) != 0;
         return UmZero(C().ChecaCTS);
     }},
    {"Sistema", "CorrigeRelogioZ", "1",
     "On: a Z reduction without a time sets the printer's clock to the computer's when they differ by 30 minutes at "
     "most (60 from March to September), moving it 5 minutes a reduction when they differ by more than 290 seconds.",
     nullptr, "on when a whole number other than 0", "CorrigeRelogioZ",
     "\"1\" or \"0\"", false, Sempre,
     [](const std::string& v) -> std::string {
         C().CorrigeRelogioZ = NumeroOu(v, 0) != 0;
         return UmZero(C().CorrigeRelogioZ);
     }},
    {"Flags", "Gerencial", "0",
     "The library's own: 1 while a management report it opened is open, so the next command that is not a read closes "
     "it first, across loads too.",
     nullptr, "a whole number; 0 when it is not", "Gerencial", nullptr, false, Sempre,
     [](const std::string& v) {
         C().Gerencial = NumeroOu(v, 0);
         return v;
     }},
    {"Sistema", "SANGRIA", "1",
     "The non-fiscal totalizer of a cash-out (Mavro_Sangria).",
     nullptr, "text", "SANGRIA", "the text as read", false, Sempre,
     [](const std::string& v) {
         C().SANGRIA = v;
         return v;
     }},
    {"Sistema", "SUPRIMENTO", "0",
     "The non-fiscal totalizer of a cash-in (Mavro_Suprimento).",
     nullptr, "text", "SUPRIMENTO", "the text as read", false, Sempre,
     [](const std::string& v) {
         C().SUPRIMENTO = v;
         return v;
     }},
    {"Sistema", "GERA_RFD_REDZ", "0",
     "Exactly \"1\": every Z reduction builds the RFD file of the new reduction.",
     nullptr, "text", "GERA_RFD_REDZ", nullptr, false, Sempre,
     [](const std::string& v) {
         C().GERA_RFD_REDZ = v;
         return v;
     }},
    {"Sistema", "ModoGaveta", "0",
     "Exactly \"1\": the drawer sensor reads inverted (Mavro_VerificaEstadoGaveta).",
     nullptr, "text", "ModoGaveta", nullptr, false, Sempre,
     [](const std::string& v) {
         C().ModoGaveta = v;
         return v;
     }},
    {"Flags", "CupomManiaLido", "0",
     "The library's own: on once the current coupon stored the day's ICMS total.",
     nullptr, "on when a whole number other than 0", "CupomManiaLido", nullptr,
     false, Sempre,
     [](const std::string& v) {
         C().CupomManiaLido = NumeroOu(v, 0) != 0;
         return v;
     }},
    {"Flags", "CupomManiaValorAux", "0",
     "The library's own: the day's ICMS total when the current coupon started.",
     nullptr, "text", "CupomManiaValorAux", nullptr, false, Sempre,
     [](const std::string& v) {
         C().CupomManiaValorAux = v;
         return v;
     }},
    {"Sistema", "LMFAutomatico", "0",
     "On: once a month, before the first command that is not a read, a fiscal-memory reading of the month before is "
     "printed.",
     nullptr,
     "on when a whole number other than 0", "LMFAutomaticoFeito",
     "\"1\" or \"0\"", false, Sempre,
     [](const std::string& v) -> std::string {
         // The field is the reverse of the key: it says the reading is done. With "0" it is true
         // and nothing is left to print; with "1" each load makes it false again, and the month in
         // LMFAUT_UltimaData, read by the next row, tells of the last one that ran.
         const bool lmf = NumeroOu(v, 0) != 0;
         C().LMFAutomaticoFeito = !lmf;
         C().LMFAutomaticoEmCurso = false;
         return UmZero(lmf);
     }},
    {"Flags", "LMFAUT_UltimaData", "",
     "The library's own: the month of the last automatic fiscal-memory reading.",
     nullptr, "text, MM/YYYY", "LMFAUT_UltimaData", nullptr, false, Sempre,
     [](const std::string& v) {
         C().LMFAUT_UltimaData = v;
         return v;
     }},
};

}  // namespace

const ChaveCarga* ChavesCarga(std::size_t& n) {
    n = sizeof kChaves / sizeof kChaves[0];
    return kChaves;
}

// One walk serves the full load and, with soPorta, the rereading of the port rows. The result says
// whether the file could be read, not whether the write-backs succeeded.
bool AplicaChavesCarga(const ArquivoIni& ini, bool soPorta) {
    const bool lido = ini.Lido();
    // Read again at a call: what the load set stays.
    if (!lido && soPorta) return false;
    std::vector<plat::ValorIniGravado> gravar;
    for (const ChaveCarga& k : kChaves) {
        // The condition is tested as each row comes up, not beforehand, so it sees what the
        // earlier rows of the same walk have stored.
        if ((soPorta && !k.porta) || !k.vale(C())) continue;
        // When the file is unreadable the defaults pass through the same functions, so the fields
        // get the same form as after a normal read.
        const std::string valor = k.aplica(lido ? ini.Le(k.secao, k.chave, k.padrao) : std::string(k.padrao));
        // The gravado text, a description, also acts as the switch: null means the key is not
        // written back. A missing key that has one is therefore queued with the text its default
        // gives.
        if (lido && k.gravado) gravar.push_back({k.secao, k.chave, valor});
    }
    // The write-backs, in row order, are one change of the file: it holds
    // all of them or, when it cannot be written, none (the load completes
    // all the same). Path, read twice, goes back as read: the second read
    // sees the value the first writes.
    if (!gravar.empty()) ini.GravaVarias(std::move(gravar));
    return lido;
}

bool ConfiguracaoLida() { return Lida(); }

// Costs nothing once the settings are known. Otherwise it makes one new attempt in a host call and
// tells whether the settings now come from the file, false meaning that defaults are still in use.
bool ConfiguracaoDisponivel() {
    if (Lida()) return true;
    Localizacao& l = LocalizacaoAtual();
    if (l.releu) return false;
    // Once per host call, however deep its calls nest.
    if (l.chamadas > 0) l.releu = true;
    // A new object is needed, since one that failed keeps its failure.
    const ArquivoIni ini(LocalizaArquivoIni());
    if (!ini.Lido()) return false;
    // The load's keys only: what the host set since (operator, fiscal-file
    // switches) stays.
    Lida() = AplicaChavesCarga(ini, false);
    return Lida();
}

// The order is what makes a repeated start clean of old values: fresh records first, then the
// resets handed in, then the ports, and the file's keys after all of them, so that no reset wipes
// a loaded setting.
void IniciaConfiguracao(const ReinicioCarga* reinicios, std::size_t n) {
    ConfiguracaoCarga& c = Configuracao();
    // Assigned in place, so references taken earlier from Configuracao() stay valid and see the
    // new values.
    c = ConfiguracaoCarga();
    ReiniciaEstado();
    for (std::size_t i = 0; i < n; ++i) reinicios[i]();
    // Closed before the first key, so an interrupted start-up leaves no slot
    // looking open.
    ReiniciaPortas();
    // The fresh records above already clear DEBUGGER, ConfigRede, Operador
    // and the CupomMania values; the receipt printer's hold lives with the ports.
    Portas().MantemPortaTosk = false;

    // One snapshot of the file serves every key. A file that is there but
    // cannot be read leaves the defaults in memory and nothing written.
    const std::string arquivo = LocalizaArquivoIni();
    Lida() = AplicaChavesCarga(ArquivoIni(arquivo), false);
    // A host started again after a kill finds no temporary of ours beside it.
    plat::RemoveTemporariosAbandonados(arquivo);

    ReiniciaPortas();
    Estado().PortaMantida = false;
    // No row of kChaves sets these fields, so they get their starting values here.
    // ConfiguracaoDisponivel, which applies the rows alone, leaves them as the host has changed
    // them since.
    c.EmiteLMF_RFD = 1;
    c.Storage = 0;
    c.TDMFlag = 1;
    c.DataInicialRFD.clear();
    c.DataFinalRFD.clear();
    c.SintegraAtivo = 0;
}

// Gives back the memory of the long-lived texts when the library is unloaded, under the library
// lock that it tries for but does not wait on.
void FinalizaConfiguracao() {
    // A call still running on another thread (a host ending its process
    // from one thread while another waits on the printer) keeps its texts:
    // the process is going anyway.
    if (!plat::TentaTravaBiblioteca()) return;
    // Only the texts are released, their memory with them (the records are
    // never destroyed); no port is closed and nothing is written.
    auto libera = [](std::initializer_list<std::string*> textos) {
        // clear() would usually keep the buffer. Swapping with an empty temporary hands the buffer
        // over, and it is freed when the temporary goes. The list holds pointers because its
        // elements are constant copies, and copies of the texts would free nothing of the
        // originals.
        for (std::string* t : textos) std::string().swap(*t);
    };
    EstadoUltimoComando& e = Estado();
    libera({&e.MensagemErro, &e.Resposta, &e.DadosResposta, &e.SegundoCampoResposta, &e.PermiteVinculado,
            &e.Retorno, &e.Retorno2, &e.RespostaAuxiliar, &e.RespostaAuxiliar2, &e.MensagemErroSalva, &e.Operador});
    ConfiguracaoCarga& c = Configuracao();
    libera({&c.Path, &c.PathRFD, &c.IdAplicativo, &c.HabilitaCorte, &c.SANGRIA, &c.SUPRIMENTO, &c.GERA_RFD_REDZ,
            &c.ModoGaveta, &c.CupomManiaTotalImp, &c.CupomManiaValorAux, &c.LMFAUT_UltimaData, &c.DataInicialRFD,
            &c.DataFinalRFD});
    // Both slots are released, although the load names slot 1 alone.
    for (int s = 1; s <= 2; ++s) libera({&Portas().slot[s].NomePorta, &Portas().slot[s].BaudPorta});
    // The lock is given back by hand, so a return added between the successful attempt above and
    // this line would keep it held.
    plat::SaiTravaBiblioteca();
}

}  // namespace mavro
