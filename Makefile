# make run   - check for a display, install the missing packages that building
#              and running need, build the program, start the window
# make test  - install the missing packages that building and testing need,
#              build everything, run every test, then build again with
#              AddressSanitizer and UndefinedBehaviorSanitizer and run every
#              test once more; any sanitizer report fails
# make package - build the program and its Debian package in $(BUILD); one
#              commit always gives the same package, byte for byte
# make soak-long - the random-event soak with a million events a seed, from
#              the fixed seeds; SOAK_SEED=random draws one, SOAK_SEED=<n>
#              replays one
# make fuzz  - build the fuzz targets with clang and run each FUZZ_RUNS times
BUILD ?= build
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 10000000
SOAK_SEED ?=
JOBS ?= $(shell nproc)
# The date of the changelog's latest entry stands for "now" in what the build
# writes (resource file dates, the package's file dates), so that one source
# always builds the same, from a git clone or from a tarball without .git.
SOURCE_DATE_EPOCH ?= $(shell date -d "$$(sed -n 's/^ -- .*>  //p' packaging/changelog | head -n 1)" +%s)
export SOURCE_DATE_EPOCH

# Every sanitizer report ends the process with a failure; leaks included,
# except the few inside Qt's own libraries that tests/sanitizers/lsan.supp
# names.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The build prints its progress, warnings and errors, not make's directory
# changes.
CONFIGURE = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(2) >/dev/null
BUILD_IN = cmake --build $(1) -j $(JOBS) $(2) -- --no-print-directory

.PHONY: all build run package test test-sanitize soak-long fuzz clean

all: build

# Everything, with only the packages building needs.
build:
	@scripts/deps.sh run
	@$(call CONFIGURE,$(BUILD))
	@$(call BUILD_IN,$(BUILD))

# No display: say so before anything is installed or built.
run:
	@scripts/run.sh --check
	@scripts/deps.sh run
	@$(call CONFIGURE,$(BUILD))
	@$(call BUILD_IN,$(BUILD),--target slotwise)
	@scripts/run.sh $(BUILD)/slotwise

# The program only, then the package; cpack writes its archive members with
# the modes its umask gives.
package:
	@scripts/deps.sh package
	@$(call CONFIGURE,$(BUILD))
	@$(call BUILD_IN,$(BUILD),--target slotwise)
	@umask 022 && cpack --config $(BUILD)/CPackConfig.cmake -G DEB -B $(abspath $(BUILD)) >/dev/null
	@ls $(BUILD)/*.deb

test:
	@scripts/deps.sh test
	@$(call CONFIGURE,$(BUILD))
	@$(call BUILD_IN,$(BUILD))
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE long
	@$(MAKE) --no-print-directory test-sanitize

test-sanitize:
	@scripts/deps.sh test
	@$(call CONFIGURE,$(SANITIZE_BUILD),-DSLOTWISE_SANITIZE=ON)
	@$(call BUILD_IN,$(SANITIZE_BUILD))
	@$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -LE long

soak-long:
	@scripts/deps.sh test
	@$(call CONFIGURE,$(BUILD))
	@$(call BUILD_IN,$(BUILD))
	@SLOTWISE_SOAK_SEED=$(SOAK_SEED) ctest --test-dir $(BUILD) -L long --verbose

fuzz:
	@scripts/deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DSLOTWISE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	@$(call BUILD_IN,$(FUZZ_BUILD),--target fuzz_keystrokes fuzz_acceptance)
	@for t in keystrokes acceptance; do \
		mkdir -p $(FUZZ_BUILD)/work/$$t && \
		ASAN_OPTIONS=quarantine_size_mb=64 $(FUZZ_BUILD)/fuzz/fuzz_$$t -runs=$(FUZZ_RUNS) -max_len=1024 \
			-rss_limit_mb=4096 -print_final_stats=1 $(FUZZ_BUILD)/work/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
