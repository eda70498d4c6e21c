// Variables: the table of user variables, finding the variable a name refers to, and
// assigning a value to it.
#include "macro/macro.h"

#include "text/text.h"

#include <cstdlib>
#include <cstring>

void clearuservars() {
    for (UserVar &v : uservars) {
        std::free(v.value);
        v.value = nullptr;
        v.name[0] = '\0';
    }
}

// The slot named name, or null. A free slot has the empty name, so the empty name
// finds the first free slot.
static UserVar *findslot(const char *name) {
    for (UserVar &v : uservars)
        if (std::strcmp(v.name, name) == 0) return &v;
    return nullptr;
}

const char *uservalue(const char *name) {
    const UserVar *v = findslot(name);
    return v != nullptr ? v->value : nullptr;
}

// The user variable named (without %), created in the first free slot when it is new;
// TK_NONE for a name too long for a slot, or a full table.
static VarRef uservar(const char *name) {
    const size_t len = std::strlen(name);
    if (len >= static_cast<size_t>(NVARNAME)) return {TK_NONE, 0};
    if (const UserVar *v = findslot(name)) return {TK_USERVAR, static_cast<int>(v - uservars)};
    for (int i = 0; i < NUVARS; ++i) {
        if (uservars[i].name[0] == '\0') {
            std::memcpy(uservars[i].name, name, len + 1);
            return {TK_USERVAR, i};
        }
    }
    return {TK_NONE, 0};
}

// TRUE when the function token name is &ind (its first three letters, in either case).
static bool isind(const char *name) {
    if (name[0] != '&') return false;
    static const char ind[] = "ind";
    for (int i = 0; i < 3; ++i)
        if (name[i + 1] == '\0' || (name[i + 1] | 0x20) != ind[i]) return false;
    return true;
}

VarRef lookupvar(const char *name) {
    // &ind names the variable whose name the next token of the line evaluates to; that
    // may itself be &ind, so follow the chain one token at a time.
    char indirect[NSTRING];
    while (isind(name)) {
        tokenarg(indirect);
        name = indirect;
    }
    switch (name[0]) {
    case '$': {
        const int index = findenvvar(name + 1);
        return index >= 0 ? VarRef{TK_ENVVAR, index} : VarRef{TK_NONE, 0};
    }
    case '%': return uservar(name + 1);
    default: return {TK_NONE, 0};
    }
}

int assignvar(VarRef ref, const char *value) {
    if (ref.kind == TK_ENVVAR) return setenvvar(ref.index, value);
    if (ref.kind != TK_USERVAR) return FALSE;
    const size_t len = std::strlen(value);
    char *copy = static_cast<char *>(std::malloc(len + 1));
    if (copy == nullptr) return FALSE;
    std::memcpy(copy, value, len + 1);
    UserVar &v = uservars[ref.index];
    std::free(v.value);
    v.value = copy;
    return TRUE;
}
