# The game's name and summary, written once: the project, the desktop entry,
# the AppStream file and the README all take them from here.
set(PACIENCIA_VERSAO 1.0.0)
set(PACIENCIA_NOME "Paciência")
set(PACIENCIA_ID "paciencia")
set(PACIENCIA_RESUMO "Solitaire of the free-cell family with two jokers")
