// "MAVRO.INI" as the first load leaves it in a folder that had none: the
// start-up writes every key back with its default, in this order. The
// native tests and the real DLL under Wine must both produce it.
#pragma once

namespace ini_primeira_carga {

inline constexpr char kConteudo[] =
    "[Sistema]\r\n"
    "ModeloImp=MAVRO_KOV\r\n"
    "Porta=COM1\r\n"
    "Path=C:\\\r\n"
    "HabilitaICMSCupom=0\r\n"
    "TimeOutRedZ=40\r\n"
    "TimeOutComandos=10\r\n"
    "EspacamentoDocumentos=7\r\n"
    "ChecaCTS=1\r\n"
    "CorrigeRelogioZ=1\r\n"
    "SANGRIA=1\r\n"
    "SUPRIMENTO=0\r\n"
    "LMFAutomatico=0\r\n";

}  // namespace ini_primeira_carga
