# The two ways in: `make run` builds and starts the program, `make test`
# builds and runs every test (the program's own again under AddressSanitizer
# and UBSan, with the fuzzers).
#
# The program alone is built in build/; the tests, lint and the picture use
# build-test/, so that `make run` never compiles a test.
BUILD := build
TESTBUILD := build-test
ASAN := build-asan
JOBS := $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDI ?= 12
# Only our own lines: no "Entering directory" from the builds below.
MAKEFLAGS += --no-print-directory
SHELL := /bin/bash

.PHONY: configura-test compila-test prove-release run build install uninstall test test-release test-asan test-veloce lint \
        immagine package clean

# Leaving with "e" ends the program with status 1: that is success here.
# Any other status (2 at the end of input, death by a signal) is a failure.
run: build
	@$(abspath $(BUILD))/rubrica; stato=$$?; [ $$stato -eq 1 ] || exit $$stato

build:
	@./scripts/dipendenze.sh programma
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DRUBRICA_TESTS=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target rubrica

# PREFIX and DESTDIR reach the script through the environment as they were
# given, unexpanded ($(value)): spaces, quotes and dollars in them are
# characters of the path, never words or variables of the shell.
PREFIX ?= /usr/local
DESTDIR ?=
export RUBRICA_PREFISSO = $(value PREFIX)
export RUBRICA_DESTDIR = $(value DESTDIR)
install: build
	@DESTDIR="$$RUBRICA_DESTDIR" ./scripts/installa.sh installa '$(BUILD)' "$$RUBRICA_PREFISSO"

# Removes exactly what the last `make install` from $(BUILD) put in place.
uninstall:
	@./scripts/installa.sh disinstalla '$(BUILD)'

# The Release build and its tests, then the sanitizers' build and tests, one
# after the other: run side by side they took a quarter more processor time
# (two builds sharing two cores), for a minute or two less of waiting.
test: compila-test
	@$(MAKE) prove-release
	@$(MAKE) test-asan ASAN_ETICHETTA=asan

configura-test:
	@./scripts/dipendenze.sh test
	@cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Release -DRUBRICA_TESTS=ON > /dev/null

# ctest's lines, cut to 80 columns: status, time, test. Independent tests
# run at once (most of them wait on a terminal, not on the processor); those
# that share something hold a resource lock (tests/CMakeLists.txt).
CTEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
CTEST = set -o pipefail; ctest --output-on-failure -j $(CTEST_JOBS) $(1) | \
        $(CURDIR)/scripts/righe_ctest.sh $(2)

test-release: compila-test
	@$(MAKE) prove-release

compila-test: configura-test
	cmake --build $(TESTBUILD) -j $(JOBS)

prove-release:
	cd $(TESTBUILD) && $(CTEST)

# The edit-compile-test loop: the Release unit and transcript tests alone.
test-veloce: configura-test
	cmake --build $(TESTBUILD) -j $(JOBS) --target rubrica test_unita test_trascrizioni
	cd $(TESTBUILD) && $(call CTEST,-L "veloci|unita")

# The program's own tests again with the sanitizers, and each fuzzer for
# FUZZ_SECONDI. The tests of other programs (label "esterni": tmux, GNU
# screen, make, the install, the packages) read the same bytes of the same
# code and run once, in test-release. The sanitizers' build holds the
# program, its unit tests and the fuzzers; the tests that drive the program
# from outside are the Release build's, run again against this program.
test-asan:
	@./scripts/dipendenze.sh test
	@CC=clang CXX=clang++ cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DRUBRICA_TESTS=ON \
	  -DRUBRICA_SANITIZE=ON -DRUBRICA_FUZZ=ON -DRUBRICA_PILOTI=OFF \
	  -DFUZZ_SECONDI=$(FUZZ_SECONDI) > /dev/null
	@set -o pipefail; cmake --build $(ASAN) -j $(JOBS) | sed -u 's/^/$(ASAN_ETICHETTA)$(if $(ASAN_ETICHETTA), )/'
	@[ -x $(TESTBUILD)/tests/test_terminale ] || $(MAKE) compila-test
	cd $(ASAN) && $(call CTEST,-LE esterni,$(ASAN_ETICHETTA))
	cd $(TESTBUILD) && export RUBRICA_IN_PROVA=$(abspath $(ASAN))/rubrica && \
	  $(call CTEST,-LE "esterni|unita",$(ASAN_ETICHETTA))

# The README's picture, drawn from a real run at an emulated terminal.
immagine: configura-test
	cmake --build $(TESTBUILD) -j $(JOBS) --target schermata
	./$(TESTBUILD)/tests/schermata docs/schermata.svg

# The Debian packages (source and binary, through dpkg-buildpackage) and the
# Windows zip, in $(TESTBUILD)/pacchetti.
package: configura-test
	cmake --build $(TESTBUILD) -j $(JOBS) --target pacchetti

# Formatting and static checks: clang-tidy in parallel, over the files changed
# since they last passed (LINT_TUTTO=1: every file, as CI runs it).
lint: configura-test
	@./scripts/lint.sh $(TESTBUILD)

# Every build folder the Makefile, the presets and the README create.
clean:
	rm -rf $(BUILD) $(TESTBUILD) $(ASAN) build-debug build-bench build-windows build-mutazioni
