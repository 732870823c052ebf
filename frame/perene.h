// Process-wide records that are built on first use and never destroyed.
// A process that ends with the library loaded runs the exit handlers, which
// destroy ordinary statics, before the loader's shutdown; the records that
// the shutdown clears must outlive them. The shutdown releases their texts
// itself, so nothing is left behind when the library is unloaded early.
#pragma once

namespace mavro {

template <class T>
union Perene {
    Perene() : valor() {}
    ~Perene() {}  // on purpose: the value's destructor never runs
    T valor;
};

}  // namespace mavro
