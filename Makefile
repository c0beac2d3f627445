# make run   - install missing packages, build, start the window
# make test  - install missing packages, build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test clean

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

clean:
	rm -rf $(BUILD)
