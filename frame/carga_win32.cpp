// Start-up and shutdown of MAVRO.DLL from the loader's notifications.
#include <windows.h>

#include "frame/configuracao.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD motivo, LPVOID) {
    try {
        if (motivo == DLL_PROCESS_ATTACH) mavro::InicializaBiblioteca();
        if (motivo == DLL_PROCESS_DETACH) mavro::FinalizaBiblioteca();
    } catch (...) {
        // The library still loads; its state is what the start-up reached.
    }
    return TRUE;
}
