// The exports the command-language family serves but whose operation none of
// its models has: what each reports instead, byte for byte, sending nothing.
// Included once, by library/membros.h. An operation that one model has and
// the others lack is a member that asks its model (frame/modelos.h).
#pragma once

#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"

namespace mavro::quadro {

MAVRO_AUSENTE(Mavro_ResetaImpressora, KOV, Inexistente("MavroKOV_ResetaImpressora "));
MAVRO_AUSENTE(Mavro_DadosSintegra, KOV, NaoImplementado("MavroKOV_DadosSintegra "));
// Symbologies the printer's barcode command does not have.
MAVRO_AUSENTE(Mavro_CodigoBarrasCODE128MFD, KOV, Inexistente("MavroKOV_CodigoBarrasCODE128MFD "));
MAVRO_AUSENTE(Mavro_CodigoBarrasCODE93MFD, KOV, Inexistente("MavroKOV_CodigoBarrasCODE93MFD "));
MAVRO_AUSENTE(Mavro_CodigoBarrasISBNMFD, KOV, Inexistente("MavroKOV_CodigoBarrasISBNMFD "));
MAVRO_AUSENTE(Mavro_CodigoBarrasMSIMFD, KOV, Inexistente("MavroKOV_CodigoBarrasMSIMFD "));
MAVRO_AUSENTE(Mavro_CodigoBarrasPLESSEYMFD, KOV, Inexistente("MavroKOV_CodigoBarrasPLESSEYMFD "));

}  // namespace mavro::quadro
