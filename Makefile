# The two commands: `make run` plays the game, `make test` runs every test.
BUILD ?= build
TYPE ?= RelWithLines
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: run test deps configure build bench samples check clean web serve-web web-test

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_FLAGS) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@bash scripts/run-game.sh $(BUILD)/app/crowdlock $(ARGS)

test: build
	@cd $(BUILD) && SDL_AUDIODRIVER=dummy ctest --output-on-failure -j$(JOBS) --timeout 600
	@$(BUILD)/tools/content_check assets

check: test

bench: build
	@cmake --build $(BUILD) --target benchmarks -j$(JOBS)
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

samples: build
	@cmake --build $(BUILD) --target samples -j$(JOBS)

clean:
	@rm -rf $(BUILD) $(BUILD).configure.log

# --- the browser build (WebAssembly + WebGL2); see README ---------------------------------
WEB_BUILD ?= build-web
WEB_PORT ?= 8631

web:
	@bash scripts/web-build.sh $(WEB_BUILD) $(JOBS) $(BUILD)

serve-web: web
	@echo "Serving http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/page

web-test: web build
	@bash scripts/web-test.sh $(WEB_BUILD)/page $(BUILD)/app/crowdlock
