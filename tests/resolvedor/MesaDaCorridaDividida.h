#ifndef MESADACORRIDADIVIDIDA_H
#define MESADACORRIDADIVIDIDA_H

// A table won only through a run laid in part (tests/MesaEmTexto.h
// notation): column 0 holds 29 cards under the 9 of E; only the run 8C 7P
// moved onto it, the 8 laid and the 7 put back (moveCartas returns false,
// the table changed), frees the 12 of C's column.
inline const char* const MESA_DA_CORRIDA_DIVIDIDA =
    "c0=JV JP 12P 11P 10P 10O 9P 9E 9O 8P 7O 7P 7E 5O 6E 5P 5E 4P 4E 3O 3P 3E 2O 1O 1E 0O 0P 0E 8E; "
    "c1=12C 7C 6P; c2=12E 2E; c3=11E 2P; c4=12O 4O; c5=11O 6O; c6=10E 1P; c7=8O; "
    "k0=8C; k1=9C; k2=10C; k3=11C; f0=C7";

#endif
