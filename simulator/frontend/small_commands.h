// The small commands that need no subsystem of their own: echo, shell, rehash, cd, state, dump,
// where, ajob and jobs, rjob, bug, version and quit.
#pragma once

#include "simulator/shell/word_lists.h"

// Closes the current display device before "quit" asks or exits; null while there is none.
extern void (*display_device_close)();

void com_echo(const WordList& words);
void com_shell(const WordList& words);
void com_rehash(const WordList& words);
void com_cd(const WordList& words);
void com_state(const WordList& words);
void com_dump(const WordList& words);
void com_where(const WordList& words);
void com_ajob(const WordList& words);
void com_rjob(const WordList& words);
void com_bug(const WordList& words);
void com_version(const WordList& words);
// Asks first when runs are in progress or plots were not written (unless "noaskquit"), then
// prints "<name>-<version> done", frees the runs and ends the process with status 0.
void com_quit(const WordList& words);
