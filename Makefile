# The two ways in: `make run` builds and starts the program, `make test`
# builds and runs every test (also under AddressSanitizer and UBSan, with
# the fuzzers).
BUILD := build
ASAN := build-asan
JOBS := $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDI ?= 30

.PHONY: run build install test test-release test-asan lint immagine clean

run: build
	./$(BUILD)/rubrica

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test: test-release test-asan

test-release:
	./scripts/dipendenze-test.sh
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DRUBRICA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure

# The whole suite again with the sanitizers, and each fuzzer for FUZZ_SECONDI.
test-asan:
	./scripts/dipendenze-test.sh
	CC=clang CXX=clang++ cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DRUBRICA_TESTS=ON \
	  -DRUBRICA_SANITIZE=ON -DRUBRICA_FUZZ=ON -DFUZZ_SECONDI=$(FUZZ_SECONDI)
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure

# The README's picture, drawn from a real run at an emulated terminal.
immagine:
	./scripts/dipendenze-test.sh
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DRUBRICA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target schermata
	./$(BUILD)/tests/schermata docs/schermata.svg

# Formatting and static checks over every source file.
SORGENTI = $(shell find console rubrica tests bench -name '*.cpp' -o -name '*.h')
lint:
	./scripts/dipendenze-test.sh
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DRUBRICA_TESTS=ON
	clang-format --dry-run -Werror $(SORGENTI)
	clang-tidy -p $(BUILD) --quiet $(filter-out %.h tests/fuzz/% console/windows/%,$(SORGENTI)) 2>/dev/null
	@echo "lint: clean"

clean:
	rm -rf $(BUILD) $(ASAN)
