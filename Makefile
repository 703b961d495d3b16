# The two commands: `make run` plays the game, `make test` runs every test.
BUILD ?= build
TYPE ?= RelWithLines
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_JOBS ?= 4
SOAK_BUILD ?= build-soak
SOAK_LEVELS ?= 1000

.PHONY: run test deps configure build bench samples check clean fuzz soak web serve-web web-test

deps:
	@bash scripts/install-deps.sh

# A new build folder is made for Ninja, which starts a target's sources while the libraries it
# links are still being built (Make waits for them); a folder made earlier keeps its generator.
configure: deps
	@gen=""; if [ ! -f $(BUILD)/CMakeCache.txt ] && command -v ninja > /dev/null; then gen="-G Ninja"; fi; \
	  cmake -S . -B $(BUILD) $$gen -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_FLAGS) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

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

# The fuzz targets under clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer,
# each run FUZZ_SECONDS (FUZZ_JOBS at once) from the seed corpus in fuzz/corpus/.
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCROWDLOCK_FUZZ=ON -DCROWDLOCK_SANITIZE=ON -DCROWDLOCK_TESTS=OFF -DCROWDLOCK_BENCH=OFF \
	  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
	  > $(FUZZ_BUILD).configure.log || (cat $(FUZZ_BUILD).configure.log; exit 1)
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j$(JOBS)
	@bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The sanitizer build plays SOAK_LEVELS levels headless; fails on a sanitizer report, a
# level that did not finish, or resident memory growing more than 5 % after warm-up.
soak:
	@bash scripts/install-deps.sh
	@cmake -S . -B $(SOAK_BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DCROWDLOCK_SANITIZE=ON -DCROWDLOCK_TESTS=OFF \
	  -DCROWDLOCK_BENCH=OFF > $(SOAK_BUILD).configure.log || (cat $(SOAK_BUILD).configure.log; exit 1)
	@cmake --build $(SOAK_BUILD) --target crowdlock -j$(JOBS)
	@bash scripts/soak.sh $(SOAK_BUILD)/app/crowdlock $(SOAK_LEVELS)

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
