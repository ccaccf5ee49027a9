# The game's name and summary, written once: the project, the desktop entry
# and the AppStream file take them from here, and a test checks that the
# README says the same.
set(PACIENCIA_VERSAO 1.0.0)
set(PACIENCIA_NOME "Paciência")
set(PACIENCIA_ID "paciencia")
set(PACIENCIA_RESUMO "Solitaire of the free-cell family with two jokers")
# The longer text for software centres, and the date of this version.
set(PACIENCIA_DESCRICAO "A one-player card game of the free-cell family, played with the mouse in a single window. The 54 cards (52 ordinary cards and two jokers) are dealt face up into eight columns; build the four foundations up by suit from the ace to the king, using four free cells and runs of up to five cards. A joker keeps its colour but stands for any rank on the columns.")
set(PACIENCIA_DATA 2026-12-15)
# AppStream wants a reverse domain name as the component id. The project has
# no domain of its own yet: replace this placeholder when it gets one.
set(PACIENCIA_ID_APPSTREAM "org.example.paciencia")
# The project's homepage, for the AppStream file, the package's Homepage:
# field and the README. The project has none yet, so it is empty, and no
# address stands in for one: the AppStream file then says so in a comment
# and has no homepage link, and the package has no Homepage: field.
set(PACIENCIA_PAGINA "")
# Who holds the copyright and under which licence (the LICENSE file says the
# same), and who answers for the Debian package.
set(PACIENCIA_AUTORES "The Paciência developers")
set(PACIENCIA_ANO 2026)
set(PACIENCIA_LICENCA MIT)
set(PACIENCIA_MANTENEDOR "The Paciência developers <paciencia@example.org>")
