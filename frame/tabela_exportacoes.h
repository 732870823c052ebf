// The one table of exports. Each row:
//   MV_EXPORTA(name, argument count, (argument kinds), dispatch, fallback name, (outputs))
// Argument kinds: Texto, Int, IntOut, Buffer, Ignorado (every one counts in
// the stdcall argument size). Dispatch Propria: the export's own logic, in
// mavro::proprio::<name>. The frames, the .def file and mavro.h are all
// generated from these rows. No include guard: expanded once per use.

// Status of the last operation and the operator name.
MV_EXPORTA(Mavro_RetornoImpressora, 2, (IntOut, Buffer), Propria, "", ())
MV_EXPORTA(Mavro_ProgramaOperador, 1, (Texto), Propria, "", ())

// Port test.
MV_EXPORTA(Mavro_IniciaPorta, 1, (Texto), Propria, "", ())
MV_EXPORTA(Mavro_AbrePortaSerial, 0, (), Propria, "", ())
