# Entry points: `make run` starts Lustrex, `make test` runs every test suite and a short run of
# every fuzzing harness, `make fuzz` fuzzes every loader for FUZZ_SECONDS each.
BUILD    ?= build
RUNDIR   ?= build-run
BENCHDIR ?= build-bench
TSANDIR  ?= build-tsan
# Operations of the streaming stress under ThreadSanitizer, and how each run reports: the first
# report stops it; cmake/tsan.supp lists what is left out and why.
STRESS_OPERATIONS ?= 600
TSAN_RUN = halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/cmake/tsan.supp
# Whole conversions of one or two items: the long lists outlast their waits at its slowdown.
TSAN_CONVERSIONS = ConversionFaultsTest.*:ConverterRunTest.ATrimmed*:ConverterRunTest.ACancel*:ConverterRunTest.AnOutput*:ConverterRunTest.TheSound*
FUZZDIR  ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 2
JOBS     ?= $(shell nproc)
PACKAGES := $(shell grep -v -e '^\#' -e '^[[:space:]]*$$' deps/debian-packages.txt)
SUDO     := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: deps configure build test run-build run bench fuzz-build fuzz tsan clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' "$$p" 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLX_SANITIZE=ON -DLX_TESTS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Under xvfb-run every test has a display: one that finds none fails instead of skipping.
test: build fuzz-build
	cd $(BUILD) && LX_REQUIRE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS) --timeout 600
	fuzz/run.sh --smoke $(FUZZDIR) $(FUZZ_SMOKE_SECONDS)

# The harnesses and the libraries under them, built by clang with libFuzzer and the sanitizers.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLX_FUZZ=ON -DLX_TESTS=OFF
	cmake --build $(FUZZDIR) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	fuzz/run.sh $(FUZZDIR) $(FUZZ_SECONDS)

# The program a user starts: optimised, without sanitizers or tests, in a tree of its own.
run-build: deps
	cmake -S . -B $(RUNDIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLX_SANITIZE=OFF -DLX_TESTS=OFF
	cmake --build $(RUNDIR) -j $(JOBS)

run: run-build
	@if [ -x $(RUNDIR)/lustrex/lustrex ]; then $(RUNDIR)/lustrex/lustrex; \
	else echo "lustrex: the program itself is not part of this build yet; the libraries and their tests are"; fi

bench: deps
	cmake -S . -B $(BENCHDIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLX_SANITIZE=OFF -DLX_TESTS=OFF -DLX_BENCH=ON
	cmake --build $(BENCHDIR) -j $(JOBS)
	@for b in $(BENCHDIR)/bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done

# The streaming core under ThreadSanitizer: the stress of two queued streams (long), the output
# queues, the pull model and whole conversions through the run loop, in a build folder of their
# own.
tsan: deps
	cmake -S . -B $(TSANDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLX_SANITIZE=OFF -DLX_TSAN=ON -DLX_TESTS=ON
	cmake --build $(TSANDIR) -j $(JOBS) --target dshow_tests lxfilesource_tests dshowbase_tests mediaruntime_tests avlayer_tests
	cd $(TSANDIR) && TSAN_OPTIONS=$(TSAN_RUN) LX_STRESS_OPERATIONS=$(STRESS_OPERATIONS) \
	  platform/dshow/dshow_tests --gtest_filter='StressTest.*'
	cd $(TSANDIR) && TSAN_OPTIONS=$(TSAN_RUN) platform/filesource/lxfilesource_tests
	cd $(TSANDIR) && TSAN_OPTIONS=$(TSAN_RUN) \
	  platform/dshowbase/dshowbase_tests --gtest_filter='COutputQueueTest.*:CSplitterOutputPinTest.*:CSourceTest.*:CSourceSeekingTest.*'
	cd $(TSANDIR) && TSAN_OPTIONS=$(TSAN_RUN) \
	  platform/codecs/avlayer/avlayer_tests --gtest_filter='TAvTurnsTest.*:TAvWorkThreadTest.*:CAvTurnEncodersTest.*:CAvTurnDecodersTest.*'
	cd $(TSANDIR) && TSAN_OPTIONS=$(TSAN_RUN) LX_REQUIRE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
	  mediaruntime/mediaruntime_tests --gtest_filter='$(TSAN_CONVERSIONS)'

clean:
	rm -rf $(BUILD) $(RUNDIR) $(BENCHDIR) $(FUZZDIR) $(TSANDIR)
