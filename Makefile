# The two set-up commands: `make run` builds and starts the program, `make test` builds and runs every test.
# For developers and CI: `make test-asan` builds with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; `make fuzz` builds the fuzz targets with clang and
# runs each for FUZZ_SECONDS over the corpus in the tree.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
DEPS ?=
TARGETS ?=
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30

.PHONY: run test build deps configure clean test-asan fuzz

deps:
	@bash scripts/install-deps.sh $(DEPS)

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS) $(if $(TARGETS),--target $(TARGETS))

run: build
	./$(BUILD)/src/app/quendle

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Also checked: use of a stack frame after its function returned, and statics read before their
# initialisation. Leak checking is on by default; any report fails the test (and test discovery).
test-asan: export ASAN_OPTIONS ?= detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
test-asan: export UBSAN_OPTIONS ?= print_stacktrace=1
test-asan:
	$(MAKE) test BUILD=$(ASAN_BUILD) DEPS=clang CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=clang++ -DQUENDLE_SANITIZE=ON"

fuzz:
	$(MAKE) build BUILD=$(FUZZ_BUILD) DEPS=clang TARGETS=fuzzers \
	  CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=clang++ -DQUENDLE_FUZZ=ON -DQUENDLE_TESTS=OFF -DQUENDLE_BENCH=OFF"
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzz.sh $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
