# A two-module tree for the include check's own test: core may use nothing, screens uses core.
game_module(core)
game_module(screens core)
