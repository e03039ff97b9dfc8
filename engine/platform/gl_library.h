#pragma once
// The OpenGL ES 3.0 functions the renderer and the interface draw with, looked
// up through SDL once a window has a current context. A headless run draws
// nothing and never gets here, so it loads no GL library at all.
//
// Each function is one pointer of the table below, named as in GL; call it as
// `gl().glClear(GL_COLOR_BUFFER_BIT)`. A function not in the list is not
// reachable (a plain `glClear` call does not link): add its name to the list.

#include <GLES3/gl3.h>

#include <string>

namespace engine {

#define KEYHOUSE_GL_FUNCTIONS(X)                                                                                     \
  X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindTexture) X(glBindVertexArray) X(glBlendEquation)     \
  X(glBlendFuncSeparate) X(glBufferData) X(glClear) X(glClearColor) X(glCompileShader) X(glCreateProgram)          \
  X(glCreateShader) X(glCullFace) X(glDeleteBuffers) X(glDeleteProgram) X(glDeleteShader) X(glDeleteTextures)     \
  X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) X(glDisable) X(glDrawElements) X(glDrawElementsInstanced) \
  X(glEnable) X(glEnableVertexAttribArray) X(glFrontFace) X(glGenBuffers) X(glGenTextures) X(glGenVertexArrays)   \
  X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString)                  \
  X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glReadPixels) X(glScissor) X(glShaderSource)         \
  X(glTexImage2D) X(glTexParameteri) X(glUniform1f) X(glUniform1i) X(glUniform2f) X(glUniform3f) X(glUniform3fv)  \
  X(glUniform4f) X(glUniform4fv) X(glUniformMatrix4fv) X(glUseProgram) X(glVertexAttribDivisor)                   \
  X(glVertexAttribPointer) X(glViewport) X(glGenFramebuffers) X(glBindFramebuffer) X(glDeleteFramebuffers)        \
  X(glGenRenderbuffers) X(glBindRenderbuffer) X(glRenderbufferStorage) X(glDeleteRenderbuffers)                   \
  X(glFramebufferRenderbuffer) X(glCheckFramebufferStatus) X(glBlitFramebuffer) X(glColorMask) \
  X(glFramebufferTexture2D)

#define KEYHOUSE_GL_POINTER(fn) decltype(&::fn) fn = nullptr;

struct GlLibrary {
  KEYHOUSE_GL_FUNCTIONS(KEYHOUSE_GL_POINTER)
};

#undef KEYHOUSE_GL_POINTER

/// Looks a GL function up by name (SDL_GL_GetProcAddress); nullptr if unknown.
using GlResolver = void* (*)(const char* name);

/// Fills the table with `resolve`, for the context that is current now.
/// Returns the name of the first function it could not find ("" when all
/// were found); the table is then left unusable (GlLoaded() is false).
std::string LoadGl(GlResolver resolve);

/// The functions of the last context loaded. Call only while drawing, i.e.
/// once LoadGl has succeeded (the window host does it when it opens).
const GlLibrary& gl();

/// Whether a context's functions have been loaded in this process.
bool GlLoaded();

}  // namespace engine
