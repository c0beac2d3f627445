# make run   - install missing packages, build, start the window
# make test  - install missing packages, build, run every test, then build
#              again with AddressSanitizer and UndefinedBehaviorSanitizer and
#              run every test once more; any sanitizer report fails
# make soak-long - the random-event soak with a million events
# make fuzz  - build the fuzz targets with clang and run each FUZZ_RUNS times
BUILD ?= build
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 10000000
JOBS ?= $(shell nproc)

# Every sanitizer report ends the process with a failure; leaks included.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps build run test test-sanitize soak-long fuzz clean

all: build

deps:
	@scripts/deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/slotwise

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE long
	@$(MAKE) --no-print-directory test-sanitize

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLOTWISE_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -LE long

soak-long: build
	@ctest --test-dir $(BUILD) -L long --verbose

fuzz:
	@scripts/deps.sh fuzz
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DSLOTWISE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_keystrokes fuzz_acceptance
	@for t in keystrokes acceptance; do \
		mkdir -p $(FUZZ_BUILD)/work/$$t && \
		ASAN_OPTIONS=quarantine_size_mb=64 $(FUZZ_BUILD)/fuzz/fuzz_$$t -runs=$(FUZZ_RUNS) -max_len=1024 \
			-rss_limit_mb=4096 -print_final_stats=1 $(FUZZ_BUILD)/work/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
