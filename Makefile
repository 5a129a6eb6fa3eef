# The two entry points of the project: `make run` and `make test` each do every set-up step
# (Debian packages, configure, build) on a fresh machine first.
BUILD ?= build
BUILD_TYPE ?= Release
CMAKE_ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test references bench clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@cd $(BUILD)/game && ./quillamore

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Rewrites every screen reference that no longer matches (tests/fixtures/screens/) from the
# screen tests under Xvfb, and lists what it wrote: look at each picture before committing.
references: build
	@rm -f $(BUILD)/screens-actual/updated-references.txt
	@QM_UPDATE_REFERENCES=1 ctest --test-dir $(BUILD) -L screens --output-on-failure -j $(JOBS)
	@if [ -s $(BUILD)/screens-actual/updated-references.txt ]; then \
	  echo "References written, to review:"; sort $(BUILD)/screens-actual/updated-references.txt; \
	else echo "Every reference already matches."; fi

bench: build
	@for b in $(BUILD)/bench/bench_* $(BUILD)/bench/*/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf $(BUILD) $(BUILD).configure.log
