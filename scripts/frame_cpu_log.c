// Preloaded into the game by scripts/measure-frames: at every flip, one line on the
// file named by FRAME_CPU_LOG with the flip's wall-clock time and the main thread's CPU time
// since the previous flip, both in milliseconds. The game itself stays unchanged.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double millis(clockid_t clock) {
    struct timespec now;
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*swap)(void*);
    static FILE* log;
    static double lastCpu;
    if (!swap) {
        swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        const char* path = getenv("FRAME_CPU_LOG");
        log = path ? fopen(path, "w") : NULL;
    }
    swap(window);
    const double cpu = millis(CLOCK_THREAD_CPUTIME_ID);
    if (log) {
        fprintf(log, "%.3f %.3f\n", millis(CLOCK_REALTIME), cpu - lastCpu);
        fflush(log);
    }
    lastCpu = cpu;
}
