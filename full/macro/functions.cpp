// The functions of the macro language: a fixed table of three-letter names with their
// argument counts, and their evaluation over texts, wrapping 32-bit integers and truth
// values. Arguments are the following tokens of the executing line, each evaluated.
#include "macro/macro.h"

#include "command/command.h"
#include "edit/edit.h"
#include "search/search.h"
#include "text/text.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// |a|, the most negative value staying as it is.
int wrapabs(int a) {
    return a < 0 ? wrapneg(a) : a;
}

enum Func {
    F_ADD,
    F_SUB,
    F_TIM,
    F_DIV,
    F_MOD,
    F_NEG,
    F_CAT,
    F_LEF,
    F_RIG,
    F_MID,
    F_NOT,
    F_EQU,
    F_LES,
    F_GRE,
    F_SEQ,
    F_SLE,
    F_SGR,
    F_IND,
    F_AND,
    F_OR,
    F_LEN,
    F_UPP,
    F_LOW,
    F_TRU,
    F_ASC,
    F_CHR,
    F_GTK,
    F_RND,
    F_ABS,
    F_SIN,
    F_ENV,
    F_BIN,
    NFUNCS
};

struct FuncDef {
    const char *name; // the three letters, lower case
    int args;         // the number of argument tokens it takes
};

const FuncDef functable[NFUNCS] = {
    {"add", 2}, {"sub", 2}, {"tim", 2}, {"div", 2}, {"mod", 2}, {"neg", 1}, {"cat", 2}, {"lef", 2},
    {"rig", 2}, {"mid", 3}, {"not", 1}, {"equ", 2}, {"les", 2}, {"gre", 2}, {"seq", 2}, {"sle", 2},
    {"sgr", 2}, {"ind", 1}, {"and", 2}, {"or", 2},  {"len", 1}, {"upp", 1}, {"low", 1}, {"tru", 1},
    {"asc", 1}, {"chr", 1}, {"gtk", 0}, {"rnd", 1}, {"abs", 1}, {"sin", 2}, {"env", 1}, {"bin", 1},
};

// The function named by the first three characters after '&', in either case; -1 when
// there is none.
int findfunc(const char *token) {
    char name[4];
    int len = 0;
    for (const char *p = token + 1; *p != '\0' && len < 3; ++p)
        name[len++] = *p >= 'A' && *p <= 'Z' ? static_cast<char>(*p | 0x20) : *p;
    name[len] = '\0';
    for (int i = 0; i < NFUNCS; ++i)
        if (std::strcmp(functable[i].name, name) == 0) return i;
    return -1;
}

// Function results: &cat of two full arguments is the longest (254 characters).
constexpr int NRESULT = 2 * NSTRING;

// At most count characters of s from its 1-based position pos: nothing is taken from
// outside s (a position below 1 counts as 1, a negative count as 0).
void substring(char *out, const char *s, int pos, int count) {
    const int len = static_cast<int>(std::strlen(s));
    const int start = pos < 1 ? 0 : pos - 1 < len ? pos - 1 : len;
    const int n = count < 0 ? 0 : count < len - start ? count : len - start;
    std::memcpy(out, s + start, static_cast<size_t>(n));
    out[n] = '\0';
}

// The 1-based position of the first occurrence of t in s under the search's case
// rule, 0 when there is none.
int findsub(const char *s, const char *t) {
    const size_t ls = std::strlen(s), lt = std::strlen(t);
    for (size_t i = 0; i + lt <= ls; ++i) {
        size_t k = 0;
        while (k < lt && eq(static_cast<unsigned char>(s[i + k]), static_cast<unsigned char>(t[k])))
            ++k;
        if (k == lt) return static_cast<int>(i + 1);
    }
    return 0;
}

// Changes the case of the letters from..from+25 in s by flipping bit 0x20.
void flipcase(char *s, char from) {
    for (; *s != '\0'; ++s)
        if (*s >= from && *s <= from + 25) *s = static_cast<char>(*s ^ 0x20);
}

} // namespace

int randnext() {
    seed = wrapabs(wrapadd(wrapmul(seed, 1721), 10007));
    return seed;
}

const char *funcvalue(const char *token) {
    const int fn = findfunc(token);
    if (fn < 0) return errorvalue;
    char arg[3][NSTRING] = {};
    for (int i = 0; i < functable[fn].args; ++i)
        if (tokenarg(arg[i]) != TRUE) return errorvalue;
    const char *s = arg[0], *t = arg[1];
    const int i = strint(arg[0]), j = strint(arg[1]), k = strint(arg[2]);

    static char result[NRESULT];
    switch (fn) {
    case F_ADD: return intstr(wrapadd(i, j));
    case F_SUB: return intstr(wrapsub(i, j));
    case F_TIM: return intstr(wrapmul(i, j));
    case F_DIV:
        if (j == 0) return errorvalue;
        return intstr(j == -1 ? wrapneg(i) : i / j);
    case F_MOD:
        if (j == 0) return errorvalue;
        return intstr(j == -1 ? 0 : i % j);
    case F_NEG: return intstr(wrapneg(i));
    case F_CAT:
        copytext(result, NRESULT, s);
        appendtext(result, NRESULT, t);
        return result;
    case F_LEF: substring(result, s, 1, j); return result;
    case F_RIG: substring(result, s, j, INT_MAX); return result;
    case F_MID: substring(result, s, j, k); return result;
    case F_NOT: return boolstr(strbool(s) == FALSE);
    case F_EQU: return boolstr(i == j);
    case F_LES: return boolstr(i < j);
    case F_GRE: return boolstr(i > j);
    case F_SEQ: return boolstr(std::strcmp(s, t) == 0);
    case F_SLE: return boolstr(std::strcmp(s, t) < 0);
    case F_SGR: return boolstr(std::strcmp(s, t) > 0);
    case F_IND: copytext(result, NRESULT, getvalue(s)); return result;
    case F_AND: return boolstr(strbool(s) == TRUE && strbool(t) == TRUE);
    case F_OR: return boolstr(strbool(s) == TRUE || strbool(t) == TRUE);
    case F_LEN: return intstr(static_cast<int>(std::strlen(s)));
    case F_UPP:
        copytext(result, NRESULT, s);
        flipcase(result, 'a');
        return result;
    case F_LOW:
        copytext(result, NRESULT, s);
        flipcase(result, 'A');
        return result;
    case F_TRU: return boolstr(i == 42);
    case F_ASC: return intstr(static_cast<unsigned char>(s[0]));
    case F_CHR:
        result[0] = static_cast<char>(i & 0xFF);
        result[1] = '\0';
        return result;
    case F_GTK:
        result[0] = static_cast<char>(keyin() & 0xFF);
        result[1] = '\0';
        return result;
    case F_RND: {
        const int range = wrapabs(i);
        if (range == 0) return errorvalue;
        return intstr(wrapadd(randnext() % range, 1));
    }
    case F_ABS: return intstr(wrapabs(i));
    case F_SIN: return intstr(findsub(s, t));
    case F_ENV: {
        const char *value = std::getenv(s);
        copytext(result, NRESULT, value != nullptr ? value : "");
        return result;
    }
    case F_BIN: return bindname(s);
    default: return errorvalue;
    }
}
