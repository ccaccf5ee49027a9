#ifndef RELOGIO_H
#define RELOGIO_H

// The clocks the solver reads: the steady clock for its deadlines, and the
// calling thread's processor time for measuring on a busy machine.

// Seconds on the steady clock, for deadlines.
double agora();
// Seconds of processor time the calling thread has used.
double tempoDeCpu();

#endif
