// The kill buffer: a list of 250-byte chunks that grows at its tail, so that a long
// forward kill never copies what was already killed. A kill made backward goes in
// front of the text the buffer holds, so that a yank gives the text back as it stood.
#include "text/text.h"

#include <new>

void kdelete() {
    while (killhead != nullptr) {
        KillChunk *next = killhead->next;
        delete killhead;
        killhead = next;
    }
    killtail = nullptr;
    kused = KILL_CHUNK;
}

int kinsert(int c) {
    if (kused >= KILL_CHUNK) {
        KillChunk *chunk = new (std::nothrow) KillChunk;
        if (chunk == nullptr) return FALSE;
        chunk->next = nullptr;
        if (killhead == nullptr) killhead = chunk;
        if (killtail != nullptr) killtail->next = chunk;
        killtail = chunk;
        kused = 0;
    }
    killtail->text[kused++] = static_cast<unsigned char>(c);
    return TRUE;
}

int lkillback(long n) {
    KillChunk *const held = killhead;
    const int heldused = kused;
    killhead = killtail = nullptr;
    kused = KILL_CHUNK;
    int s = ldelete(n, true);
    // What was held follows the new text; every chunk but the last stays full.
    for (KillChunk *chunk = held; chunk != nullptr;) {
        const int len = chunk->next != nullptr ? KILL_CHUNK : heldused;
        for (int i = 0; i < len && s == TRUE; ++i) s = kinsert(chunk->text[i]);
        KillChunk *next = chunk->next;
        delete chunk;
        chunk = next;
    }
    return s;
}
