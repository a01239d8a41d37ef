/* host.h -- what labirint-gen's driver asks of the system, the same on
 * Windows and elsewhere: threads, a lock and a wait on it, a pause and the cores (the
 * terminal and Ctrl-C are the terminal layer's, terminal.h). */

#ifndef HOST_H
#define HOST_H

/* A thread started by StartThread. */
struct t_thread {
    void *handle = nullptr; /* a HANDLE on Windows, a std::thread elsewhere */
};

/* A lock that one thread at a time holds. */
struct t_lock {
    void *handle = nullptr; /* a CRITICAL_SECTION on Windows, a std::mutex elsewhere */
};

/* A condition that threads holding a lock wait for, and another wakes them to look at. */
struct t_wake {
    void *handle =
        nullptr; /* a CONDITION_VARIABLE on Windows, a std::condition_variable elsewhere */
};

/* Start run(data) on a thread of its own: true, or false when no thread could start. */
bool StartThread(t_thread *thread, void (*run)(void *data), void *data);
/* Wait for the thread to end, and free it. */
void JoinThread(t_thread *thread);

/* Make the lock, free for any thread to take. */
void MakeLock(t_lock *lock);
/* Take the lock, waiting while another thread holds it. */
void TakeLock(t_lock *lock);
/* Give the lock back. */
void GiveLock(t_lock *lock);
/* Free the lock, which no thread holds. */
void FreeLock(t_lock *lock);

/* Make the condition, with no thread waiting. */
void MakeWake(t_wake *wake);
/* Give the lock, which this thread holds, wait until woken (or for no reason: look again),
 * and take it again. */
void WaitWake(t_wake *wake, t_lock *lock);
/* Wake every thread that waits for the condition. */
void WakeAll(t_wake *wake);
/* Free the condition, which no thread waits for. */
void FreeWake(t_wake *wake);

/* Wait ms milliseconds. */
void Pause(unsigned ms);
/* Return how many threads the machine runs at once, at least 1. */
unsigned CountCores();

#endif
