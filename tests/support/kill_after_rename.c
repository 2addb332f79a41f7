/* Preloaded into a program under test (LD_PRELOAD): the program kills itself with SIGKILL right
 * after a rename whose new name contains $QUELMO_KILL_AFTER_RENAME, so a test can stop a real
 * run at the exact point between two renames. With $QUELMO_KILL_AFTER_RENAME_NTH = N, the Nth
 * such rename (from 1) is the one. $QUELMO_KILL_BEFORE_RENAME kills right before such a rename
 * instead, while the file being written is still under its temporary name. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int matches_seen;

static void kill_on(const char* variable, const char* to) {
    const char* want = getenv(variable);
    if (!want || !*want || !to || !strstr(to, want)) return;
    const char* nth = getenv("QUELMO_KILL_AFTER_RENAME_NTH");
    if (++matches_seen < (nth ? atoi(nth) : 1)) return;
    kill(getpid(), SIGKILL);
}

static void before_rename(const char* to) { kill_on("QUELMO_KILL_BEFORE_RENAME", to); }

static void after_rename(int result, const char* to) {
    if (result == 0) kill_on("QUELMO_KILL_AFTER_RENAME", to);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    before_rename(to);
    const int r = real(from, to);
    after_rename(r, to);
    return r;
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
    static int (*real)(int, const char*, int, const char*);
    if (!real) real = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    before_rename(to);
    const int r = real(from_dir, from, to_dir, to);
    after_rename(r, to);
    return r;
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned int flags) {
    static int (*real)(int, const char*, int, const char*, unsigned int);
    if (!real) real = (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    before_rename(to);
    const int r = real(from_dir, from, to_dir, to, flags);
    after_rename(r, to);
    return r;
}
