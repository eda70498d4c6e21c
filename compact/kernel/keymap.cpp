// The symbol table of command names and the key map from key codes to commands,
// built at start-up from the default key table.
#include "kernel/kernel.h"

#include <cstring>
#include <new>

Symbol *symbol[NSYMHASH];
Symbol *binding[NKEYS];

namespace {

// Places of failure reported by abort().
constexpr int ABORT_SYMALLOC = 0x0101; // no memory for a symbol
constexpr int ABORT_DUPKEY = 0x0102;   // a default key bound twice
constexpr int ABORT_DUPEXTRA = 0x0103; // an extra binding on a bound key
constexpr int ABORT_NONAME = 0x0104;   // an extra binding to an unknown command
constexpr int ABORT_DUPSELF = 0x0105;  // a printable key already bound

// Binds code to sp, which must be unbound.
void bindnew(int code, Symbol *sp, int where) {
    if (binding[code] != nullptr) abort(where);
    binding[code] = sp;
    ++sp->key_count;
}

// Frees the symbols of an earlier set-up, so the map can be built afresh.
void clearsymbols() {
    for (Symbol *&head : symbol) {
        while (head != nullptr) {
            Symbol *sp = head;
            head = sp->next;
            delete sp;
        }
    }
}

} // namespace

int symhash(const char *name) {
    int sum = 0;
    for (const char *cp = name; *cp != '\0'; ++cp) sum += static_cast<signed char>(*cp);
    int h = sum % NSYMHASH;
    return h < 0 ? h + NSYMHASH : h;
}

Symbol *symlookup(const char *name) {
    for (Symbol *sp = symbol[symhash(name)]; sp != nullptr; sp = sp->next)
        if (std::strcmp(sp->name, name) == 0) return sp;
    return nullptr;
}

void keyadd(int code, Command function, const char *name) {
    Symbol *sp = new (std::nothrow) Symbol();
    if (sp == nullptr) abort(ABORT_SYMALLOC);
    int h = symhash(name);
    sp->next = symbol[h];
    symbol[h] = sp;
    sp->key_count = 0;
    sp->name = name;
    sp->function = function;
    if (code >= 0) bindnew(code, sp, ABORT_DUPKEY);
}

void keydup(int code, const char *name) {
    Symbol *sp = symlookup(name);
    if (sp == nullptr) abort(ABORT_NONAME);
    bindnew(code, sp, ABORT_DUPEXTRA);
}

void keymapinit() {
    clearsymbols();
    for (Symbol *&b : binding) b = nullptr;
    for (int i = 0; i < nkeyentries; ++i) keyadd(key[i].code, key[i].function, key[i].name);
    for (int i = 0; i < nkeyextras; ++i) keydup(keyextra[i].code, keyextra[i].name);
    Symbol *self = symlookup("ins-self");
    if (self == nullptr) abort(ABORT_NONAME);
    for (int c = 0x20; c <= 0x7E; ++c) bindnew(c, self, ABORT_DUPSELF);
    // Typed characters from 0xA0 up insert too: a Latin-1 byte, or the first byte of
    // a UTF-8 character that the key reader read whole.
    for (int c = 0xA0; c <= 0xFF; ++c) bindnew(c, self, ABORT_DUPSELF);
    ttykeymapinit();
}
