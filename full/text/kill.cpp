// The kill buffer: a list of 250-byte chunks that grows at its tail, so that a long
// kill never copies what was already killed.
#include "text/text.h"

#include <new>

KillChunk *killhead = nullptr;
KillChunk *killtail = nullptr;
int kused = KILL_CHUNK;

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
