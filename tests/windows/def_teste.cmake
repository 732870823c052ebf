# The .def of MAVRO_TESTE.DLL: every export of MAVRO.DLL plus the test hook.
# Inputs: ENTRADA (the generated MAVRO.def), SAIDA.
file(READ "${ENTRADA}" def)
file(WRITE "${SAIDA}" "${def}    MavroTeste_SelecionaFamilia\n")
