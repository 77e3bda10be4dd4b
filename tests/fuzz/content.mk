# The content fuzzer links most of the game: its objects are built side by side, one per source,
# and again only when the source or a header it includes changed; the game's go into one archive,
# so the fuzzer takes only what it uses. The recording reader is left out: clang 14 does not take
# its capture of a structured binding, and no screen reads recordings.
# Used by run.sh: make -f content.mk ROOT=... OUT=... CXX=... FLAGS="..." LIBS="..."
game := $(filter-out $(ROOT)/src/frontend/% $(ROOT)/src/mission/recording_reader.cpp,$(shell find $(ROOT)/src -name '*.cpp')) \
        $(addprefix $(ROOT)/src/frontend/,font_locator.cpp mixer_audio.cpp particle_field.cpp scene_renderer.cpp \
          sound_bank.cpp sprite_cache.cpp sprite_draw.cpp still_picture.cpp text_cache.cpp)
game_objects := $(patsubst $(ROOT)/%.cpp,$(OUT)/obj/%.o,$(game))
fuzz_object := $(OUT)/obj/tests/fuzz/content_fuzz.o

$(OUT)/content_fuzz: $(fuzz_object) $(OUT)/game.a
	$(CXX) $(FLAGS) $^ $(LIBS) -o $@

$(OUT)/game.a: $(game_objects)
	rm -f $@
	ar rcs $@ $^

$(OUT)/obj/%.o: $(ROOT)/%.cpp
	@mkdir -p $(dir $@)
	$(CXX) $(FLAGS) -MMD -MP -c $< -o $@

-include $(game_objects:.o=.d) $(fuzz_object:.o=.d)
