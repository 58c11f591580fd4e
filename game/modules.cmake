# The game's modules, one per top folder of game/, each with the modules it may use: the one
# place that says what may call what. A module builds as the static library game_<name> over
# platform and its dependencies; tests/structure reads this file to check every include in
# game/. Adding a subsystem is one line here (its folder, then what it uses); the graph stays
# acyclic, so a module that needs something from one above it takes a hook of its own
# (a Services() struct of callbacks or an event) that game/composition installs.
#
# From the bottom up: the foundation, the shared services (ads, analytics, back end, game
# server), the puzzle model, the features, the home and level-end screens over all of them, and the
# composition of the main scene, the only module that links everything.

game_module(core)

# Services the features call. The analytics' level timing, consent and developer options call
# the ads; the ads reach the analytics through hooks (their event callbacks).
game_module(ads core)
game_module(telemetry core ads)
game_module(backend core)
game_module(api core backend)
game_module(online core telemetry backend api)

# The puzzle model, level supply and dictionary (word meanings come from the game server).
game_module(puzzle core telemetry online)

# Features.
game_module(board core puzzle telemetry ads)
game_module(rewards core telemetry ads)
game_module(shop core telemetry ads online rewards)
game_module(progression core puzzle telemetry online rewards)
game_module(competition core telemetry backend api online rewards)
game_module(events core puzzle telemetry ads backend api online rewards progression)
game_module(screens core puzzle board rewards shop progression competition events telemetry ads online)

# The main scene: creation order and the hooks between modules.
game_module(composition core puzzle board rewards shop progression competition events screens telemetry ads online backend api)
