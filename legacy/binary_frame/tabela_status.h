// The status codes of the binary-frame printers and their messages.
#pragma once

namespace mavro {

// The message of a status code the printer reports; nullptr for a code the
// table does not list (the last message then stays as it was).
const char* TabelaStatusMAVROR7(int codigo);

}  // namespace mavro
